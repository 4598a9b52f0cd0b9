/*
 * Plays voice samples and meters a microphone against a private sound server. In the sampler tests
 * play() asks for a line, the fixture parks that request on a OneShot, and the test chooses when
 * and in what order to resolve or fail it, so clips[n] belongs to the request numbered n from 0.
 * Whether a sample was really heard is judged outside the sampler, by recording the sink's monitor
 * and measuring the file. The meter test runs the other way: speech played into a source comes
 * back as levels.
 */
#include "Audio/SettingsMeter.h"
#include "Audio/VoiceSampler.h"
#include "Core/Support/Error.h"
#include "Core/Support/OneShot.h"
#include "Core/Tour/LevelEnvelope.h"
#include "SoundServerFixture.h"
#include "TestSupport/LogCapture.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The root-mean-square amplitude of a recording, as sox measures it.
double loudness(const QString& recording)
{
    // With -n for its output sox writes no audio, and its stat report comes on the error stream,
    // which is why that is parsed.
    TestProcess sox(QStringLiteral("sox"), { recording, QStringLiteral("-n"), QStringLiteral("stat") });
    sox.process().waitForFinished(10000);
    const QString report = QString::fromUtf8(sox.errorOutput());
    const QRegularExpressionMatch rms
        = QRegularExpression(QStringLiteral("RMS\\s+amplitude:\\s+([0-9.]+)")).match(report);
    return rms.hasMatch() ? rms.captured(1).toDouble() : -1;
}

// A sampler whose speech is made by the test: each line waits for its
// clip, which the test hands over.
class VoiceSamplerTest : public SoundServerFixture {
protected:
    void SetUp() override
    {
        SoundServerFixture::SetUp();
        if (IsSkipped())
            return;
        sampler = std::make_unique<VoiceSampler>(VoiceSampler::Dependencies {
            [this](QString voiceID, QString line) -> QCoro::Task<QByteArray> {
                lines.append(voiceID + u':' + line);
                OneShot<QByteArray> clip;
                // The tests resolve this copy, which releases the one awaited below.
                clips.append(clip);
                co_return co_await clip;
            } });
    }

    QStringList lines;
    QList<OneShot<QByteArray>> clips;
    // Declared last and so destroyed first, because its callback writes to lines and clips through
    // this.
    std::unique_ptr<VoiceSampler> sampler;
};

TEST_F(VoiceSamplerTest, TheSamplePlaysThroughTheSpeakerAndReportsItsEndOnce)
{
    const QString recording = files.filePath(QStringLiteral("heard.wav"));
    TestProcess listener(QStringLiteral("parec"),
        { QStringLiteral("--device=%1.monitor").arg(PulseAudioServer::sinkName()), QStringLiteral("--file-format=wav"),
            recording },
        server->environment());
    int finished = 0;
    sampler->play(QStringLiteral("ash"), 1.0, [&finished] { ++finished; });
    ASSERT_EQ(lines, QStringList { QStringLiteral("ash:Hi, I'm Ash. This is how I'll sound when I answer you.") });
    clips.first().resolve(spokenClip(QStringLiteral("Hi, I'm Ash. This is how I'll sound."), QStringLiteral("ash")).first);

    ASSERT_TRUE(waitFor([&finished] { return finished > 0; }, 15s));
    QTest::qWait(300);
    EXPECT_EQ(finished, 1);
    // parec records until it is told to stop, and the file has to be finished before sox measures
    // it.
    listener.process().terminate();
    listener.process().waitForFinished(3000);
    EXPECT_GT(loudness(recording), 0.01) << "the sink heard the sample";
}

TEST_F(VoiceSamplerTest, OnlyTheNewestRequestPlaysAndAStopDropsItsEnd)
{
    int firstEnded = 0;
    int secondEnded = 0;
    sampler->play(QStringLiteral("ash"), 1.0, [&firstEnded] { ++firstEnded; });
    sampler->play(QStringLiteral("echo"), 1.5, [&secondEnded] { ++secondEnded; });
    const QByteArray clip = spokenClip(QStringLiteral("Hi."), QStringLiteral("hi")).first;
    // The newer request's clip arrives first and the outdated one after it, so a sampler that
    // played whatever came in would report the first end too.
    clips[1].resolve(clip);
    clips[0].resolve(clip);
    ASSERT_TRUE(waitFor([&secondEnded] { return secondEnded > 0; }, 15s));
    QTest::qWait(300);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(secondEnded, 1);

    int stopped = 0;
    sampler->play(QStringLiteral("sage"), 1.0, [&stopped] { ++stopped; });
    sampler->stop();
    clips[2].resolve(clip);
    QTest::qWait(500);
    EXPECT_EQ(stopped, 0);
}

TEST_F(VoiceSamplerTest, AFailedSynthesisEndsTheSampleWithALogLine)
{
    LogCapture log;
    int finished = 0;
    sampler->play(QStringLiteral("ash"), 1.0, [&finished] { ++finished; });
    clips.first().fail(std::make_exception_ptr(Error(QStringLiteral("the server said no"))));
    // No event loop runs between the failure and this check, so fail() has to resume the waiting
    // coroutine and end the sample before it returns.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.lines().contains(u"Voice sample failed: the server said no")) << log.lines().join(u'\n').toStdString();
}

using SettingsMeterTest = SoundServerFixture;

TEST_F(SettingsMeterTest, SpeechInTheMicrophoneLightsTheBarsOnTheMainThread)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    SettingsMeter meter(*devices);
    LevelEnvelope level = LevelEnvelope::resting();
    int bars = 0;
    const auto onLevel = [&](double rms) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        level.feed(rms, now);
        // Keeps the highest count so far, of 16 bars: a level of 0.25 gives 4, enough for the wait
        // below, and silence afterwards does not lower it.
        bars = std::max(bars, int(std::lround(level.value(now) * 16)));
    };
    ASSERT_TRUE(meter.start(QStringLiteral("desk"), onLevel));
    ASSERT_TRUE(meter.start(QStringLiteral("desk"), onLevel));
    const auto speaker = server->play(speech(QStringLiteral("Testing the microphone, one two three.")));
    ASSERT_TRUE(waitFor([&bars] { return bars >= 4; }, 10s));
    EXPECT_EQ(clientRecordings(), 1) << "the second start replaced the first meter";

    meter.stop();
    const int before = bars;
    // Starts below zero so that even a silent level would show: max(-1, 0) makes it 0.
    bars = -1;
    QTest::qWait(300);
    EXPECT_EQ(bars, -1) << "no level after the stop";
    EXPECT_GE(before, 4);
}

} // namespace
} // namespace velkin
