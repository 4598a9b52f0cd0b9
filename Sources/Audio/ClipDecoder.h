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
// recorded; more channels are mixed down to two.
namespace ClipDecoder {

// Throws ClipDecodeError.
PcmClip decode(const QByteArray& encoded);

} // namespace ClipDecoder

} // namespace velkin
