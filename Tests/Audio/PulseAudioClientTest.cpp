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
// microphone's device and route, the output's route and volume): no query
// waits on it. They answer with what it last told until it has left a
// question unanswered for the answer limit, then with nothing, which is
// logged once; once it answers, the change signals say so and every query
// is answered again.
TEST_F(PulseAudioClientTest, AServerThatStopsAnsweringNeverHoldsTheInterfaceThreadAndAnswersAgainOnceItGoesOn)
{
    OutputRoute route({ *pulse });
    SystemOutputVolume volume({ *pulse });
    // What a press and a typed turn ask; how long the asking held this
    // thread, in milliseconds.
    qint64 longest = 0;
    const auto askEverything = [&] {
        QElapsedTimer held;
        held.start();
        const std::optional<InputDevice> device = devices->resolved(std::nullopt);
        devices->route(device ? std::optional(device->uid) : std::nullopt);
        devices->offersInput();
        route.current();
        volume.current();
        longest = std::max(longest, held.elapsed());
    };
    ASSERT_TRUE(route.current().has_value());
    ASSERT_TRUE(volume.current().has_value());

    QSignalSpy changed(pulse.get(), &PulseAudioClient::serverChanged);
    LogCapture log;
    {
        const ProcessStall stopped(server->pid());
        EXPECT_TRUE(route.current().has_value()) << "what it last told is still known";
        QElapsedTimer asking;
        asking.start();
        while (asking.elapsed() < 2 * PulseAudioClient::answerLimit.count()) {
            askEverything();
            QTest::qWait(50);
        }
        EXPECT_FALSE(route.current().has_value()) << "a silent server gives nothing";
        EXPECT_FALSE(devices->offersInput().has_value());
    }
    // Spans in which the thread must not wait: measured, not scaled.
    EXPECT_LT(longest, PulseAudioClient::answerLimit.count() / 10) << "a query waited on the stopped server";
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
