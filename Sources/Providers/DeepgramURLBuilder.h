#pragma once

#include "Core/Settings/RecognitionOptions.h"

#include <QNetworkRequest>
#include <QUrl>

#include <optional>

// The address and handshake of a Deepgram streaming session.
namespace velkin::DeepgramURLBuilder {

// The service's "/v1/listen" with the fixed items (model, 16 kHz mono 16-bit
// linear PCM, interim results, smart format) and then the options' items.
// Every value is percent-encoded, a "+" as "%2B", so that a custom word with
// a plus reaches the service as written.
QUrl websocketURL(const QUrl& service, const std::optional<RecognitionOptions>& options);

// That address with the token as the bearer credential, the only header.
QNetworkRequest socketRequest(const QUrl& service, const QString& token,
    const std::optional<RecognitionOptions>& options);

} // namespace velkin::DeepgramURLBuilder
