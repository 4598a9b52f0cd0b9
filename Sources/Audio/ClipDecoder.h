#pragma once

#include "Audio/PcmClip.h"
#include "Core/Support/Error.h"

#include <QByteArray>

namespace velkin {

// A clip whose bytes hold no sound that can be decoded; the message says why.
class ClipDecodeError : public Error {
public:
    using Error::Error;
};

// Turns an encoded clip (MP3, as the speech service answers, or any audio
// file FFmpeg reads) into samples at its own rate, mono or stereo as
// recorded; more channels are mixed down to two. The clip comes from
// outside, so every frame is checked: a part at another rate or channel
// count is converted to the form of the first, a damaged frame is skipped,
// and a clip that no sentence can be is refused before it costs much.
// Pure; runs on any thread.
namespace ClipDecoder {

// The sample rates speech is sent at, and more.
inline constexpr int lowestRate = 8000;
inline constexpr int highestRate = 192000;

// How large a clip may be encoded and how long decoded, and what the
// refusal calls such a clip.
struct Bounds {
    qsizetype largestBytes;
    int longestSeconds;
    const char* what;
};
// Far more than the longest sentence, spoken slowly.
inline constexpr Bounds sentence { 16 * 1024 * 1024, 180, "a sentence" };
// The sound of the intro video, read from the whole video file.
inline constexpr Bounds introVideo { 512 * 1024 * 1024, 600, "the intro video's sound" };

// Throws ClipDecodeError.
PcmClip decode(const QByteArray& encoded, const Bounds& bounds = sentence);

} // namespace ClipDecoder

} // namespace velkin
