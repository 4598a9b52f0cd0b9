#include "Audio/ClipDecoder.h"
#include "SoundServerFixture.h"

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

} // namespace
} // namespace velkin
