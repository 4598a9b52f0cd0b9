#pragma once

#include "HTTP/HTTPRequest.h"
#include "Providers/SpeechToken.h"
#include "Providers/TranscriptionPurpose.h"

#include <QByteArray>
#include <QUrl>

// The speech-to-text token request ("v1/stt/token") and its answer. A new
// token is asked for every session and never kept.
namespace velkin::DeepgramTokenClient {

// POST with a 5 s time-out; a dictation says so in a one-member JSON body,
// any other purpose sends no body at all.
HTTPRequest tokenRequest(const QUrl& baseURL, TranscriptionPurpose purpose);

// The token of a 2xx answer and the service it names ("elevenlabs" exactly;
// anything else, or nothing, means Deepgram). Throws DeepgramError for a
// refused request (with its status and the start of its body) and for an
// answer without a token.
SpeechToken speechToken(const QByteArray& body, int statusCode);

} // namespace velkin::DeepgramTokenClient
