#include "Audio/AudioInputDevices.h"
#include "Audio/AudioStartError.h"
#include "Audio/MicrophoneCapture.h"
#include "Core/Microphone/MicrophoneFailover.h"
#include "SoundServerFixture.h"
#include "TestSupport/ProcessStall.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QtEndian>

#include <atomic>
#include <cmath>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// What the audio thread hands over, collected under a lock.
class Recording {
public:
    void chunk(const QByteArray& bytes)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_chunks.isEmpty())
            m_clock.start();
        m_chunks.append(bytes);
        m_lastAt = m_clock.elapsed();
    }
    void level(double value)
    {
        const QMutexLocker lock(&m_mutex);
        m_loudest = std::max(m_loudest, value);
    }
    QList<QByteArray> chunks() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_chunks;
    }
    qsizetype byteCount() const
    {
        const QMutexLocker lock(&m_mutex);
        qsizetype total = 0;
        for (const QByteArray& chunk : m_chunks)
            total += chunk.size();
        return total;
    }
    // Bytes per second between the first chunk and the last.
    double byteRate() const
    {
        const QMutexLocker lock(&m_mutex);
        qsizetype afterFirst = 0;
        for (qsizetype i = 1; i < m_chunks.size(); ++i)
            afterFirst += m_chunks[i].size();
        return m_lastAt > 0 ? afterFirst * 1000.0 / double(m_lastAt) : 0;
    }
    double loudest() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_loudest;
    }

    std::function<void(QByteArray)> chunkCallback() { return [this](QByteArray bytes) { chunk(bytes); }; }
    std::function<void(double)> levelCallback() { return [this](double value) { level(value); }; }

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QList<QByteArray> m_chunks;
    qint64 m_lastAt = 0;
    double m_loudest = 0;
};

// The loudest 100 ms of 16 kHz PCM, as a root mean square of 0 to 1.
double loudestTenth(const QByteArray& pcm)
{
    constexpr qsizetype window = 1600;
    double loudest = 0;
    for (qsizetype start = 0; start + window <= pcm.size() / 2; start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i) {
            const double sample = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
            sum += sample * sample;
        }
        loudest = std::max(loudest, std::sqrt(sum / window));
    }
    return loudest;
}

class MicrophoneCaptureTest : public SoundServerFixture {
protected:
    Recording recording;
};

TEST_F(MicrophoneCaptureTest, SpeechArrivesAs16kMonoPCMInEvenChunks)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    const QString speechFile = speech(QStringLiteral("The quick brown fox jumps over the lazy dog, twice over."));

    MicrophoneCapture microphone({ [] { return std::nullopt; }, *devices });
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    ASSERT_TRUE(microphone.isRunning());
    // A second start while running changes nothing: the first callbacks stay.
    std::atomic<int> lateCalls = 0;
    microphone.start([&lateCalls](QByteArray) { ++lateCalls; }, [&lateCalls](double) { ++lateCalls; });
    const auto speaker = server->play(speechFile);
    ASSERT_TRUE(waitFor([this] { return recording.byteCount() >= 3 * 32000; }, 10s));
    microphone.stop();

    const QList<QByteArray> chunks = recording.chunks();
    for (const QByteArray& chunk : chunks) {
        ASSERT_FALSE(chunk.isEmpty());
        ASSERT_EQ(chunk.size() % 2, 0);
    }
    EXPECT_NEAR(recording.byteRate(), 32000, 32000 * 0.15);
    EXPECT_GT(recording.loudest(), 0.02);
    EXPECT_GT(loudestTenth(chunks.join()), 0.02);

    EXPECT_EQ(lateCalls, 0);

    // Stopped means stopped: nothing more arrives.
    const qsizetype stoppedAt = recording.byteCount();
    QTest::qWait(300);
    EXPECT_EQ(recording.byteCount(), stoppedAt);
}

// An interface of 32 channels, more than the platform's audio layer can
// name (opening it as it is aborts the process), is heard mixed into one.
TEST_F(MicrophoneCaptureTest, AnInterfaceOfManyChannelsIsHeardMixedIntoOne)
{
    QStringList channels;
    for (int channel = 0; channel < 32; ++channel)
        channels.append(QStringLiteral("aux%1").arg(channel));
    server->loadModule(QStringLiteral("module-null-source"),
        { QStringLiteral("source_name=mixer"), QStringLiteral("description=Mixer"), QStringLiteral("channels=32"),
            QStringLiteral("channel_map=") + channels.join(u',') });

    MicrophoneCapture microphone({ [] { return std::optional(QStringLiteral("mixer")); }, *devices });
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    ASSERT_TRUE(waitFor([this] { return recording.byteCount() >= 2 * 32000; }, 10s));
    microphone.stop();
    EXPECT_NEAR(recording.byteRate(), 32000, 32000 * 0.15);
}

// A chosen microphone and a spare, the failover between them, and the
// microphone that asks it for a replacement.
class FailoverTest : public MicrophoneCaptureTest {
protected:
    void SetUp() override
    {
        MicrophoneCaptureTest::SetUp();
        if (IsSkipped())
            return;
        const QStringList card { QStringLiteral("device.class=sound") };
        chosenModule = server->addListeningSource(QStringLiteral("chosen"), QStringLiteral("Chosen"), card);
        server->addListeningSource(QStringLiteral("spare"), QStringLiteral("Spare"), card);
        failover = std::make_unique<MicrophoneFailover>(MicrophoneFailover::Dependencies {
            [this] { return devices->all(); }, [] { return std::optional(QStringLiteral("chosen")); } });
        failover->setOnEvent([this](const MicrophoneFailover::Event& event) { events.append(event); });
        microphone = std::make_unique<MicrophoneCapture>(
            MicrophoneCapture::Dependencies { [this] { return failover->deviceUID(); }, *devices });
        microphone->setOnFailed([this](const InputDevice& device) { return failover->switchAway(device); });
    }

    // Audio flows from the spare after the switch the user is told of.
    void expectSwitchedToTheSpare()
    {
        ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }, 8s));
        const MicrophoneFailover::Event switched = MicrophoneFailover::Switched { QStringLiteral("Chosen"), QStringLiteral("Spare") };
        EXPECT_EQ(events.first(), switched);
        const qsizetype afterSwitch = recording.byteCount();
        EXPECT_TRUE(waitFor([&] { return recording.byteCount() > afterSwitch + 8000; }, 5s));
        EXPECT_TRUE(microphone->isRunning());
    }

    int chosenModule = 0;
    QList<MicrophoneFailover::Event> events;
    std::unique_ptr<MicrophoneFailover> failover;
    std::unique_ptr<MicrophoneCapture> microphone;
};

TEST_F(FailoverTest, ADeviceThatVanishesIsReplacedThroughTheFailover)
{
    microphone->start(recording.chunkCallback(), recording.levelCallback());
    ASSERT_TRUE(waitFor([this] { return recording.byteCount() > 8000; }, 5s));

    server->unloadModule(chosenModule);
    expectSwitchedToTheSpare();
}

TEST_F(FailoverTest, ADeviceThatNeverOpensIsLeftForTheSpare)
{
    // A source suspended by hand never sends the recording a thing.
    server->pactl({ QStringLiteral("suspend-source"), QStringLiteral("chosen"), QStringLiteral("1") });

    microphone->start(recording.chunkCallback(), recording.levelCallback());
    expectSwitchedToTheSpare();
}

TEST_F(MicrophoneCaptureTest, AStalledSourceAsksForAReplacementOnce)
{
    // A pipe nobody writes to: the source is there, but no buffer ever comes.
    server->loadModule(QStringLiteral("module-pipe-source"),
        { QStringLiteral("source_name=stuck"), QStringLiteral("file=") + files.filePath(QStringLiteral("stuck.fifo")),
            QStringLiteral("source_properties=device.description=Stuck") });

    ASSERT_TRUE(waitFor([this] { return devices->route(QStringLiteral("stuck")) == u"stuck"; }, 5s));
    QList<InputDevice> failures;
    MicrophoneCapture microphone({ [] { return std::optional(QStringLiteral("stuck")); }, *devices });
    microphone.setOnFailed([&failures](const InputDevice& device) {
        failures.append(device);
        return std::nullopt;
    });
    microphone.start(recording.chunkCallback(), recording.levelCallback());

    ASSERT_TRUE(waitFor([&failures] { return !failures.isEmpty(); }, 7s));
    EXPECT_EQ(failures.first().uid, QStringLiteral("stuck"));
    // Without a replacement it stays on the device and stops checking.
    QTest::qWait(1500);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(microphone.isRunning());
    EXPECT_EQ(recording.byteCount(), 0);
}

TEST_F(MicrophoneCaptureTest, ASoundServerThatGoesAwayStopsTheMicrophoneAndSaysSo)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    bool stopped = false;
    MicrophoneCapture microphone({ [] { return std::nullopt; }, *devices });
    microphone.setOnStopped([&stopped] { stopped = true; });
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    ASSERT_TRUE(waitFor([this] { return recording.byteCount() > 0; }, 5s));

    // The restart after the failure finds no input at all.
    server.reset();
    EXPECT_TRUE(waitFor([&stopped] { return stopped; }, 8s));
    EXPECT_FALSE(microphone.isRunning());
}

// A microphone started on a sound server that has stopped answering (hung,
// not gone) returns at once: the server is given its answer limit on the
// audio thread, and then the owner is told once that nothing can be heard
// and that the microphone is off. Once the server goes on, it records again.
TEST_F(MicrophoneCaptureTest, AStartOnAStoppedSoundServerReturnsAtOnceAndTellsOnceThatNothingIsHeard)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    ASSERT_TRUE(waitFor([this] { return devices->route(std::nullopt) == u"desk"; }, 5s));
    int noInput = 0;
    int stopped = 0;
    MicrophoneCapture microphone({ [] { return std::nullopt; }, *devices });
    microphone.setOnNoInput([&noInput] { ++noInput; });
    microphone.setOnStopped([&stopped] { ++stopped; });
    {
        const ProcessStall stalled(server->pid());
        QElapsedTimer held;
        held.start();
        microphone.start(recording.chunkCallback(), recording.levelCallback());
        // A span in which the thread must not wait: measured, not scaled.
        EXPECT_LT(held.elapsed(), 500) << "the start waited on the stopped server";
        EXPECT_TRUE(waitFor([&] { return stopped > 0; }, 10s));
        EXPECT_EQ(noInput, 1);
        EXPECT_FALSE(microphone.isRunning());
    }
    EXPECT_EQ(stopped, 1);

    ASSERT_TRUE(waitFor([this] { return devices->route(std::nullopt) == u"desk"; }, 10s));
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    EXPECT_TRUE(waitFor([&] { return recording.byteCount() > 8000; }, 5s));
    EXPECT_EQ(noInput, 1);
}

// A sound server that went away (killed, as a crash or a restart of the
// desktop's sound takes it) leaves nothing to record from, said to the
// owner, until it is back: then the microphone records again, in the same
// process, from a source of the new server.
TEST_F(MicrophoneCaptureTest, ARestartedSoundServerIsRecordedFromAgain)
{
    const auto addDesk = [this] {
        server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
        server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    };
    addDesk();
    int noInput = 0;
    MicrophoneCapture microphone({ [] { return std::nullopt; }, *devices });
    microphone.setOnNoInput([&noInput] { ++noInput; });
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    ASSERT_TRUE(waitFor([this] { return recording.byteCount() > 8000; }, 5s));
    microphone.stop();

    server->kill();
    ASSERT_TRUE(waitFor([this] { return !devices->offersInput(); }, 5s)) << "the server's end was not noticed";
    EXPECT_THROW(microphone.start(recording.chunkCallback(), recording.levelCallback()), AudioStartError);
    EXPECT_EQ(noInput, 1);

    server->start();
    addDesk();
    ASSERT_TRUE(waitFor([this] { return devices->route(std::nullopt) == u"desk"; }, 5s)) << "the new server was not found";
    const qsizetype before = recording.byteCount();
    microphone.start(recording.chunkCallback(), recording.levelCallback());
    EXPECT_TRUE(waitFor([&] { return recording.byteCount() > before + 8000; }, 5s));
    EXPECT_EQ(noInput, 1);
}

} // namespace
} // namespace velkin
