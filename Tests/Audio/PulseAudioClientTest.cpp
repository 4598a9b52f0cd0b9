#include "Audio/OutputRoute.h"
#include "Audio/SystemOutputVolume.h"
#include "SoundServerFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ProcessStall.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class PulseAudioClientTest : public SoundServerFixture { };

// A sound server that stops answering (stopped by a signal: hung, not
// gone) while a press and a typed turn ask it what they ask (the
// microphone's device and route, the output's route and volume): the
// interface thread waits on it once, for the answer limit, and never again
// while it is silent; once it answers, the change signals say so and every
// query is answered again.
TEST_F(PulseAudioClientTest, AServerThatStopsAnsweringHoldsTheInterfaceThreadOnceAndAnswersAgainOnceItGoesOn)
{
    OutputRoute route({ *pulse });
    SystemOutputVolume volume({ *pulse });
    // What a press and a typed turn ask; how long the asking held this
    // thread, in milliseconds.
    const auto askEverything = [&] {
        QElapsedTimer held;
        held.start();
        const std::optional<InputDevice> device = devices->resolved(std::nullopt);
        devices->route(device ? std::optional(device->uid) : std::nullopt);
        devices->offersInput();
        route.current();
        volume.current();
        return held.elapsed();
    };
    ASSERT_TRUE(route.current().has_value());
    ASSERT_TRUE(volume.current().has_value());

    QSignalSpy changed(pulse.get(), &PulseAudioClient::serverChanged);
    LogCapture log;
    qint64 first = 0;
    qint64 longestAfter = 0;
    {
        const ProcessStall stopped(server->pid());
        first = askEverything();
        for (int turn = 0; turn < 3; ++turn) {
            QTest::qWait(50);
            longestAfter = std::max(longestAfter, askEverything());
        }
        EXPECT_FALSE(route.current().has_value()) << "a silent server gives nothing";
    }
    const qint64 limit = PulseAudioClient::answerLimit.count();
    EXPECT_LE(first, limit + TestTime::milliseconds(500ms)) << "one wait, for the answer limit";
    EXPECT_LT(longestAfter, TestTime::milliseconds(200ms)) << "a silent server is waited on again (first " << first << " ms)";
    EXPECT_EQ(log.lines().filter(QStringLiteral("No sound server: it does not answer")).size(), 1)
        << log.lines().join(u'\n').toStdString();

    EXPECT_TRUE(waitFor([&] { return !changed.isEmpty(); }, 10s)) << "its answer is told";
    EXPECT_TRUE(route.current().has_value());
    EXPECT_TRUE(volume.current().has_value());
    EXPECT_TRUE(devices->offersInput().has_value());
    EXPECT_EQ(log.lines().filter(QStringLiteral("The sound server answers again")).size(), 1)
        << log.lines().join(u'\n').toStdString();
}

} // namespace
} // namespace velkin
