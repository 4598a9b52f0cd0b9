#include "Audio/ChimePlayer.h"
#include "Audio/SentenceAudioPlayer.h"
#include "SoundServerFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ProcessStall.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>

#include <csignal>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QCoro::Task<void> waitAndNote(SentenceAudioPlayer* player, QStringList* finished, QString name)
{
    co_await player->waitUntilFinished();
    finished->append(name);
}

class SentenceAudioPlayerTest : public SoundServerFixture {
protected:
    void SetUp() override
    {
        SoundServerFixture::SetUp();
        if (IsSkipped())
            return;
        player = std::make_unique<SentenceAudioPlayer>(SentenceAudioPlayer::Dependencies { [this] {
            ++rateReads;
            return rate;
        } });
    }

    double rate = 1.0;
    int rateReads = 0;
    std::unique_ptr<SentenceAudioPlayer> player;
};

TEST_F(SentenceAudioPlayerTest, ClipsThatAreNotAudioAreSkippedAndTheWaitersReleasedInOrder)
{
    // An idle player has nothing to wait for.
    runAsync(player->waitUntilFinished(), 1s);

    const auto [clip, seconds] = spokenClip(QStringLiteral("One."), QStringLiteral("one"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    QStringList finished;
    player->enqueue("this is not audio");
    player->enqueue({});
    player->enqueue(clip);
    // Decoded off this thread: not even the first clip is known to be no
    // audio before the event loop hears of it.
    EXPECT_EQ(ended.size(), 0);
    waitAndNote(player.get(), &finished, QStringLiteral("first"));
    waitAndNote(player.get(), &finished, QStringLiteral("second"));

    ASSERT_TRUE(waitFor([&finished] { return finished.size() == 2; }, 15s));
    EXPECT_EQ(finished, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
    EXPECT_EQ(ended.size(), 3);
    EXPECT_EQ(rateReads, 3);
}

TEST_F(SentenceAudioPlayerTest, StoppingSilencesAtOnceAndTheNextClipPlaysAgain)
{
    const auto [clip, seconds]
        = spokenClip(QStringLiteral("This sentence is long enough to be cut short."), QStringLiteral("long"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    QStringList finished;
    player->enqueue(clip);
    player->enqueue(clip);
    waitAndNote(player.get(), &finished, QStringLiteral("waiter"));
    QTest::qWait(300);

    QElapsedTimer clock;
    clock.start();
    player->stopImmediately();
    EXPECT_EQ(finished, QStringList { QStringLiteral("waiter") });
    runAsync(player->waitUntilFinished(), 1s);
    QTest::qWait(300);
    EXPECT_EQ(ended.size(), 0);

    player->enqueue(clip);
    runAsync(player->waitUntilFinished(), 20s);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_GE(clock.elapsed(), seconds * 1000 * 0.9);
}

TEST_F(SentenceAudioPlayerTest, EachClipPlaysAtTheRateOfItsStart)
{
    const auto [clip, seconds]
        = spokenClip(QStringLiteral("Slowly, now, a sentence of three seconds or so."), QStringLiteral("slow"));
    rate = 0.5;
    QElapsedTimer clock;
    clock.start();
    player->enqueue(clip);
    // A change while it plays waits for the next clip.
    rate = 1.0;
    runAsync(player->waitUntilFinished(), 30s);
    // At half speed it lasts at least twice as long, whatever the start-up.
    EXPECT_GE(clock.elapsed(), seconds * 2 * 1000 * 0.9);
    EXPECT_EQ(rateReads, 1);
}

// A sound server that goes away mid-sentence ends that sentence and the
// next with a log line each, and the waiters with them: nobody waits for
// ever on speech that cannot be heard.
TEST_F(SentenceAudioPlayerTest, ASoundServerThatGoesAwayEndsEveryClipWithALogLine)
{
    const auto [clip, seconds]
        = spokenClip(QStringLiteral("This sentence is long enough to be cut short."), QStringLiteral("long"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    player->enqueue(clip);
    player->enqueue(clip);
    ASSERT_TRUE(waitFor([this] { return server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }).contains("Velkin speech"); }, 10s));

    server.reset();
    runAsync(player->waitUntilFinished(), 10s);
    EXPECT_EQ(ended.size(), 2);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Velkin speech could not play: ")).size(), 2) << log.lines().join(u'\n').toStdString();
}

// A sound server that stops answering (here stopped by a signal) holds no
// sentence much past its length: each ends with a log line a few seconds
// after it should have been heard, the next one after it, and once the
// server answers again the next sentence is heard.
TEST_F(SentenceAudioPlayerTest, ASoundServerThatStopsAnsweringHoldsEachClipOnlyAFewSecondsPastItsLength)
{
    const auto [clip, seconds] = spokenClip(QStringLiteral("A sentence of a second or so."), QStringLiteral("short"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    player->enqueue(clip);
    ASSERT_TRUE(waitFor([this] { return server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }).contains("Velkin speech"); }, 10s));
    const qint64 pid = server->pid();
    signalProcess(pid, SIGSTOP);
    struct Continue {
        qint64 pid;
        ~Continue() { signalProcess(pid, SIGCONT); }
    } continueAtEnd { pid };
    player->enqueue(clip);
    player->enqueue(clip);

    // libpulse's own time-out would hold each for 30 s.
    const auto allThree = std::chrono::milliseconds(int(3 * seconds * 1000)) + 3 * PulsePlayback::grace;
    runAsync(player->waitUntilFinished(), allThree + 2s);
    EXPECT_EQ(ended.size(), 3);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Velkin speech could not play: the sound server did not play it")).size(), 3)
        << log.lines().join(u'\n').toStdString();

    signalProcess(pid, SIGCONT);
    player->enqueue(clip);
    runAsync(player->waitUntilFinished(), 20s);
    EXPECT_EQ(ended.size(), 4);
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")).size(), 3) << log.lines().join(u'\n').toStdString();
}

// A sound server slow to start a stream (here stopped by a signal for
// longer than a clip's grace, as a loaded machine or a waking sink may be)
// still plays a long sentence and the short one behind it whole: a clip's
// grace runs from when the server started it, not from when it was handed
// over.
TEST_F(SentenceAudioPlayerTest, AShortSentenceBehindALongOneOnAServerSlowToStartAStreamIsHeardWhole)
{
    const auto [longClip, longSeconds]
        = spokenClip(QStringLiteral("This sentence is long enough to keep the next one waiting for a while."), QStringLiteral("long"));
    const auto [shortClip, shortSeconds] = spokenClip(QStringLiteral("Short."), QStringLiteral("short"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    ASSERT_GT(longSeconds, 2.0);
    {
        const ProcessStall slow(server->pid());
        player->enqueue(longClip);
        player->enqueue(shortClip);
        // The server's slowness, not a wait for something: a second past
        // the grace, well within the long clip's length.
        QTest::qWait(int(std::chrono::milliseconds(PulsePlayback::grace + 1s).count()));
    }

    runAsync(player->waitUntilFinished(), std::chrono::milliseconds(int((longSeconds + shortSeconds) * 1000)) + 20s);
    EXPECT_EQ(ended.size(), 2);
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")), QStringList());
}

// Stop stops a clip still being decoded too: it is not heard once decoded,
// and the clip handed over after the stop is the one that plays.
TEST_F(SentenceAudioPlayerTest, AClipStillBeingDecodedWhenStoppedIsNeverHeard)
{
    const auto [longClip, longSeconds] = spokenClip(
        QStringLiteral("A long answer, read slowly, sentence after sentence, so that decoding it takes a moment of its own. ").repeated(8),
        QStringLiteral("decoding"));
    const auto [shortClip, shortSeconds] = spokenClip(QStringLiteral("Short."), QStringLiteral("short"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    // Stopped once the decoding has surely begun, before it can have ended.
    player->enqueue(longClip);
    player->stopImmediately();
    player->enqueue(shortClip);
    QElapsedTimer clock;
    clock.start();
    runAsync(player->waitUntilFinished(), std::chrono::milliseconds(int(shortSeconds * 1000)) + 20s);
    EXPECT_EQ(ended.size(), 1);
    // Nothing of ours plays on, and nothing starts afterwards.
    EXPECT_TRUE(waitFor([this] { return !server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }).contains("Velkin speech"); }, 10s));
    QTest::qWait(500);
    EXPECT_FALSE(server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }).contains("Velkin speech"));
    EXPECT_EQ(ended.size(), 1);
    EXPECT_LT(clock.elapsed(), longSeconds * 1000) << "the stopped clip was heard";
}

// The sentences of a reply that are there in time play in one stream, so
// that the server plays them back to back, and the stream closes once the
// last has been heard.
TEST_F(SentenceAudioPlayerTest, ClipsQueuedBehindEachOtherPlayInOneStream)
{
    const auto [first, firstSeconds] = spokenClip(QStringLiteral("A first sentence."), QStringLiteral("first"));
    const auto [second, secondSeconds] = spokenClip(QStringLiteral("And a second one."), QStringLiteral("second"));
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    // Each stream of ours the server has, by its number.
    QSet<QByteArray> streams;
    const auto noteStreams = [&] {
        const QList<QByteArray> inputs = server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }).split('#');
        bool any = false;
        for (const QByteArray& input : inputs.mid(1)) {
            if (input.contains("Velkin speech")) {
                streams.insert(input.left(input.indexOf('\n')));
                any = true;
            }
        }
        return any;
    };
    player->enqueue(first);
    player->enqueue(second);
    ASSERT_TRUE(waitFor(noteStreams, 10s));
    EXPECT_TRUE(waitFor([&] { return !noteStreams() && ended.size() == 2; }, std::chrono::milliseconds(int((firstSeconds + secondSeconds) * 1000)) + 10s));
    EXPECT_EQ(streams.size(), 1) << QList<QByteArray>(streams.begin(), streams.end()).join(' ').toStdString();
    EXPECT_EQ(ended.size(), 2);
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")), QStringList());
}

// Clips heard to their end one after another, as a reply's sentences are,
// and clips cut short at every moment of their lives, from before the sound
// server has taken them to after their last sample, with the chime struck
// between them, on a sink that runs as a sound card's does: every clip ends
// or stops cleanly, and both still play afterwards.
TEST_F(SentenceAudioPlayerTest, FiveHundredClipsHeardOrCutShortWithChimesBetweenThemLeaveBothPlaying)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    const auto [clip, seconds] = spokenClip(QStringLiteral("A."), QStringLiteral("a"));
    const int life = int(seconds * 1000) + 100;
    ChimePlayer chime;
    QSignalSpy ended(player.get(), &SentenceAudioPlayer::clipEnded);
    LogCapture log;
    for (int round = 0; round < 500; ++round) {
        player->enqueue(clip);
        if (round % 10 == 0) {
            runAsync(player->waitUntilFinished(), 20s);
            continue;
        }
        QTest::qWait(round * 37 % life);
        player->stopImmediately();
        chime.play(0.05);
    }
    const qsizetype heard = ended.size();
    EXPECT_GE(heard, 50);
    player->enqueue(clip);
    runAsync(player->waitUntilFinished(), 20s);
    EXPECT_EQ(ended.size(), heard + 1);
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not play")), QStringList());
    // Not one of the streams cut off lingers on the server, not even one cut
    // off before the server had made it.
    const auto streams = [this] { return server->pactl({ QStringLiteral("list"), QStringLiteral("sink-inputs") }); };
    EXPECT_TRUE(waitFor([&] { return !streams().contains("Velkin"); }, 10s)) << streams().toStdString();
}

} // namespace
} // namespace velkin
