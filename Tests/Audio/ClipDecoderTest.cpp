#include "Audio/ClipDecoder.h"
#include "SoundServerFixture.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <optional>

namespace velkin {
namespace {

using ClipDecoderTest = SoundServerFixture;

// Speech as the speech service sends it (MP3) and as a file (WAV) comes out
// whole, at its own rate and channel count; what holds no sound is refused
// with the reason.
TEST_F(ClipDecoderTest, AClipComesOutWholeAtItsOwnRateAndWhatIsNotSoundIsRefused)
{
    const auto [mp3, seconds] = spokenClip(QStringLiteral("A sentence of a second or two."), QStringLiteral("clip"));
    QFile wavFile(speech(QStringLiteral("A sentence of a second or two."), QStringLiteral("clip")));
    ASSERT_TRUE(wavFile.open(QIODevice::ReadOnly));
    const QByteArray wav = wavFile.readAll();
    for (const auto& [what, encoded] : { std::pair { "MP3", mp3 }, std::pair { "WAV", wav } }) {
        const PcmClip clip = ClipDecoder::decode(encoded);
        EXPECT_EQ(clip.sampleRate, 22050) << what;
        EXPECT_EQ(clip.channelCount, 1) << what;
        // The MP3 encoder pads its last frame and the decoder drops what it
        // can tell is padding.
        EXPECT_NEAR(double(clip.samples.size()) / (2 * 22050), seconds, 0.06) << what;
    }
    EXPECT_EQ(ClipDecoder::decode(wav).samples, wav.mid(44)) << "16-bit samples pass through unchanged";

    const struct {
        const char* what;
        QByteArray encoded;
    } refused[] = {
        { "empty", {} },
        { "text", "this is not audio" },
        { "an MP3's first bytes", mp3.left(64) },
    };
    for (const auto& [what, encoded] : refused)
        EXPECT_THROW(ClipDecoder::decode(encoded), ClipDecodeError) << what;
}

// A 16-bit PCM WAV file's 44-byte header, saying what the caller wants it
// to, true or not.
QByteArray wavHeader(quint32 rate, quint16 channels, quint32 dataBytes)
{
    QByteArray header(44, '\0');
    char* at = header.data();
    std::memcpy(at, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataBytes, at + 4);
    std::memcpy(at + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, at + 16);
    qToLittleEndian<quint16>(1, at + 20);
    qToLittleEndian<quint16>(channels, at + 22);
    qToLittleEndian<quint32>(rate, at + 24);
    qToLittleEndian<quint32>(quint32(quint64(rate) * channels * 2), at + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), at + 32);
    qToLittleEndian<quint16>(16, at + 34);
    std::memcpy(at + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, at + 40);
    return header;
}

class ClipDecoderTableTest : public SoundServerFixture {
protected:
    // `seconds` of a tone at `rate` and `channels`, as the file type of
    // `suffix` (WAV, Ogg and FLAC written by sox, MP3 encoded by lame).
    QByteArray tone(int rate, int channels, double seconds, const QString& suffix)
    {
        const QString name = QStringLiteral("tone-%1-%2-%3").arg(rate).arg(channels).arg(++m_count);
        const QString wav = files.filePath(name + QStringLiteral(".wav"));
        const QString made = files.filePath(name + u'.' + suffix);
        // Without dither the same tone makes the same bytes at every run.
        runTool(QStringLiteral("sox"), { QStringLiteral("-D"), QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
            QString::number(channels), QStringLiteral("-b"), QStringLiteral("16"), suffix == u"mp3" ? wav : made,
            QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440"),
            QStringLiteral("gain"), QStringLiteral("-6") });
        if (suffix == u"mp3")
            runTool(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, made });
        QFile file(made);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    int m_count = 0;
};

// Clips as the outside may send them: joined from parts of other channel
// counts and rates, in other file types, cut short, damaged, absurd or
// huge. Each decodes to its whole length at the form its first part set, or
// is refused with a clear reason; none crashes.
TEST_F(ClipDecoderTableTest, EveryClipDecodesToItsLengthOrIsRefusedWithAClearReason)
{
    struct Heard {
        // 0: either part's (FFmpeg gives the first few samples of a joined
        // MP3 the rate of its longer part).
        int sampleRate;
        int channelCount;
        double seconds;
        double tolerance;
    };
    struct Row {
        const char* what;
        QByteArray encoded;
        // What is heard, or else the reason the clip is refused.
        std::optional<Heard> heard;
        QString reason = {};
    };
    const QByteArray twoSeconds = tone(22050, 1, 2, QStringLiteral("mp3"));
    QByteArray damaged = twoSeconds;
    // A run of bytes in the middle of a few frames. Seeded: some runs of
    // random bytes look like frame headers and cost the decoder more.
    QRandomGenerator seeded(94);
    for (qsizetype at = damaged.size() / 2; at < damaged.size() / 2 + 300; ++at)
        damaged[at] = char(seeded.bounded(256));
    QByteArray noise(20000, Qt::Uninitialized);
    for (char& byte : noise)
        byte = char(seeded.bounded(256));
    const QByteArray silence(2 * 8000, '\0');

    // MPEG frames carry their own header, so a joined file plays on into
    // its second part: LAME's tag frame of that part is one more frame of
    // silence (26 ms at 44.1 kHz), inside the tolerance.
    const Row rows[] = {
        { "stereo then mono", tone(44100, 2, 1, QStringLiteral("mp3")) + tone(44100, 1, 1, QStringLiteral("mp3")), Heard { 44100, 2, 2.0, 0.1 } },
        { "mono then stereo", tone(44100, 1, 1, QStringLiteral("mp3")) + tone(44100, 2, 1, QStringLiteral("mp3")), Heard { 44100, 1, 2.0, 0.1 } },
        { "44.1 then 22.05 kHz", tone(44100, 1, 1, QStringLiteral("mp3")) + tone(22050, 1, 1, QStringLiteral("mp3")), Heard { 0, 1, 2.0, 0.1 } },
        { "WAV", tone(22050, 1, 1, QStringLiteral("wav")), Heard { 22050, 1, 1.0, 0.001 } },
        { "Ogg Vorbis", tone(22050, 1, 1, QStringLiteral("ogg")), Heard { 22050, 1, 1.0, 0.02 } },
        { "FLAC", tone(48000, 2, 1, QStringLiteral("flac")), Heard { 48000, 2, 1.0, 0.001 } },
        { "a WAV cut short of its header's length", wavHeader(8000, 1, 4 * 8000) + silence, Heard { 8000, 1, 1.0, 0.001 } },
        // A stray byte after the last whole frame is no frame: the frames before it play.
        { "a mono WAV with a stray byte after its last frame", wavHeader(8000, 1, 16001) + silence + '\x7f', Heard { 8000, 1, 1.0, 0.001 } },
        { "a stereo WAV with a stray byte after its last frame", wavHeader(8000, 2, 32001) + silence + silence + '\x7f', Heard { 8000, 2, 1.0, 0.001 } },
        { "a 6-channel WAV with a stray byte after its last frame", wavHeader(8000, 6, 96001) + QByteArray(6 * 16000, '\0') + '\x7f', Heard { 8000, 2, 1.0, 0.001 } },
        { "an MP3 cut in half", twoSeconds.left(twoSeconds.size() / 2), Heard { 22050, 1, 1.0, 0.1 } },
        { "an MP3 with damaged frames", damaged, Heard { 22050, 1, 2.0, 0.15 } },
        { "a WAV at 1 Hz", wavHeader(1, 1, 200) + QByteArray(200, '\0'), std::nullopt, QStringLiteral("1 Hz") },
        { "a WAV at 2^31-1 Hz", wavHeader(0x7fffffff, 1, 200) + QByteArray(200, '\0'), std::nullopt, QStringLiteral("2147483647 Hz") },
        { "a WAV at 7,999 Hz", wavHeader(7999, 1, 200) + QByteArray(200, '\0'), std::nullopt, QStringLiteral("7999 Hz") },
        { "a WAV longer than a sentence", wavHeader(8000, 1, 181 * 16000) + QByteArray(181 * 16000, '\0'), std::nullopt, QStringLiteral("longer") },
        { "a clip larger than a sentence", wavHeader(8000, 1, 17'000'000) + QByteArray(17'000'000, '\0'), std::nullopt, QStringLiteral("larger") },
        { "empty", {}, std::nullopt, QStringLiteral("empty") },
        { "random bytes", noise, std::nullopt, QStringLiteral("not audio") },
        { "an MP3's first bytes", twoSeconds.left(64), std::nullopt, QStringLiteral("not audio") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            const PcmClip clip = ClipDecoder::decode(row.encoded);
            ASSERT_TRUE(row.heard) << "decoded, though it should have been refused for: " << row.reason.toStdString();
            if (row.heard->sampleRate != 0) {
                EXPECT_EQ(clip.sampleRate, row.heard->sampleRate);
            }
            EXPECT_EQ(clip.channelCount, row.heard->channelCount);
            EXPECT_NEAR(double(clip.samples.size()) / (2 * clip.channelCount * clip.sampleRate), row.heard->seconds, row.heard->tolerance);
        } catch (const ClipDecodeError& error) {
            EXPECT_FALSE(row.heard) << "refused: " << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(row.reason)) << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace velkin
