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

// Every stream the sound server makes, as it tells its subscribers: a look
// at what plays, through a server that answers late on a loaded machine,
// takes long enough for a stream of two seconds to come and go between two
// looks.
class StreamsMade {
public:
    explicit StreamsMade(const PulseAudioServer& server)
        : m_server(server)
        , m_subscription(QStringLiteral("pactl"), { QStringLiteral("subscribe") }, server.environment())
    {
    }

    // Whether the subscription hears the server: another client's coming
    // is told to it.
    bool listens()
    {
        return waitUntil([&] {
            m_server.pactl({ QStringLiteral("info") });
            return count("on client") > 0;
        }, 10s);
    }

    qsizetype count() { return count("'new' on sink-input"); }

private:
    qsizetype count(const char* event)
    {
        m_told += m_subscription.process().readAllStandardOutput();
        return m_told.count(event);
    }

    const PulseAudioServer& m_server;
    TestProcess m_subscription;
    QByteArray m_told;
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

    // What plays on the server: nothing else of this test plays, so any
    // stream is the video's sound, whichever output carries it.
    QByteArray streams() const { return server->pactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") }).trimmed(); }
};

// Presented and taken away again and again, at every moment of its life
// from loading through playing with its sound to the moment it reports its
// end and just after, while every processor is busy and the sound server
// runs at the lowest priority of ordinary work, so that its answers come a
// few hundred milliseconds late: nothing of the sound server's thread reaches a video
// that is gone, each presentation's sound plays, and none lingers once it
// is taken away. A Qt 6.4 output given to the player asks the server to
// drain at the underrun of the sound's end, with a pointer to itself; the
// video taken away as it ended destroyed the output before the answer came,
// which crashed the program within its first rounds.
TEST_F(IntroVideoSoundTest, PresentedAndRemovedAgainAndAgainWhileTheSoundServerAnswersLateItsSoundPlaysAndEnds)
{
    QString error;
    const QString video = makeTestVideo(files.path(), 2, &error, {}, TestVideoSound::Tone);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();
    QQmlEngine engine;
    SystemClock clock;
    FrameClock frames { clock };
    SoundtrackPlayer soundtrack(QStringLiteral("Velkin intro video"));
    IntroVideoWindowController controller { { engine, clock, frames, [] { return QPoint(200, 200); }, &soundtrack } };
    LogCapture log;
    StreamsMade made(*server);
    ASSERT_TRUE(made.listens());
    server->answerLate();
    const BusyProcessors load;

    constexpr int rounds = 40;
    QList<int> unheard;
    for (int round = 0; round < rounds; ++round) {
        // Every other presentation plays to its end and goes as it reports
        // its end or a little after; the others go at any moment before.
        const bool toItsEnd = round % 2 == 0;
        const bool asItEnds = round % 4 == 0;
        bool ended = false;
        const qsizetype streamsBefore = made.count();
        controller.present(QUrl::fromLocalFile(video), [&](const IntroVideoEvent& event) {
            if (!std::holds_alternative<IntroVideoEvent::Ended>(event.value))
                return;
            ended = true;
            if (asItEnds)
                controller.remove();
        });
        if (toItsEnd) {
            if (!waitFor([&] { return made.count() > streamsBefore; }, 5s))
                unheard.append(round);
            ASSERT_TRUE(waitFor([&] { return ended; }, 10s)) << "round " << round;
            QTest::qWait(round * 13 % 100);
        } else {
            QTest::qWait(round * 97 % 2300);
        }
        controller.remove();
    }
    EXPECT_EQ(unheard, QList<int>()) << "each presentation played to its end played its sound";
    EXPECT_TRUE(waitFor([&] { return streams().isEmpty(); }, 10s)) << streams().toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")), QStringList());
    EXPECT_EQ(log.lines().filter(QStringLiteral("no sound to play")), QStringList());
}

} // namespace
} // namespace velkin
