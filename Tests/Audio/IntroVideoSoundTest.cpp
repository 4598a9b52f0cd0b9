#include "Audio/SoundtrackPlayer.h"
#include "Core/Support/SystemClock.h"
#include "Onboarding/Tour/IntroVideoWindowController.h"
#include "SharedUI/FrameClock.h"
#include "SoundServerFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/TestVideo.h"

#include <QQmlEngine>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Every processor kept busy while it lives, as a machine running a build
// beside the program is.
class BusyProcessors {
public:
    BusyProcessors()
    {
        for (int index = 0; index < QThread::idealThreadCount(); ++index)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyProcessors()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

// The intro video as the tour plays it: its window over Qt's player, which
// has no sound output, and its sound through a soundtrack player of its own
// on a private sound server.
class IntroVideoSoundTest : public SoundServerFixture {
protected:
    void SetUp() override
    {
        ensureQuickApplication();
        SoundServerFixture::SetUp();
    }

    QByteArray streams() const { return server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }); }
};

// Presented and taken away again and again, at every moment of its life
// from loading through playing with its sound to just after its end, on
// processors busy with other work: nothing of the sound server's thread
// reaches a video that is gone, each presentation's sound plays, and none
// lingers once it is taken away.
TEST_F(IntroVideoSoundTest, PresentedAndRemovedAgainAndAgainUnderLoadItsSoundPlaysAndEnds)
{
    QString error;
    const QString video = makeTestVideo(files.path(), 1, &error, {}, TestVideoSound::Tone);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();
    QQmlEngine engine;
    SystemClock clock;
    FrameClock frames { clock };
    SoundtrackPlayer soundtrack(QStringLiteral("Velkin intro video"));
    IntroVideoWindowController controller { { engine, clock, frames, [] { return QPoint(200, 200); }, &soundtrack } };
    LogCapture log;
    const BusyProcessors load;

    constexpr int rounds = 60;
    int heard = 0;
    for (int round = 0; round < rounds; ++round) {
        bool ended = false;
        controller.present(QUrl::fromLocalFile(video), [&](const IntroVideoEvent& event) {
            ended = ended || std::holds_alternative<IntroVideoEvent::Ended>(event.value);
        });
        if (round % 4 == 0) {
            if (waitFor([&] { return streams().contains("Velkin intro video"); }, 5s))
                ++heard;
            ASSERT_TRUE(waitFor([&] { return ended; }, 10s)) << "round " << round;
            QTest::qWait(round * 13 % 250);
        } else {
            QTest::qWait(round * 37 % 1300);
        }
        controller.remove();
    }
    EXPECT_EQ(heard, rounds / 4) << "each presentation played to its end played its sound";
    EXPECT_TRUE(waitFor([&] { return !streams().contains("Velkin intro video"); }, 10s)) << streams().toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")), QStringList());
    EXPECT_EQ(log.lines().filter(QStringLiteral("no sound to play")), QStringList());
}

} // namespace
} // namespace velkin
