#pragma once

#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace velkin {

// The server's clean-up of one dictated text.
struct DictationCleanup {
    // The text to insert.
    QString text;
    // The server's word on whether it changed anything.
    bool cleaned = false;

    bool operator==(const DictationCleanup&) const = default;
};

// Sends a raw dictation and the user's custom words to "v1/dictation/cleanup"
// and gives back the cleaned text, unjudged (an empty text included). Holds
// only the transport; the caller bounds the wait and falls back to the raw
// text.
//
// Failures: the transport's (ServerError when signed out, HTTPLoadError),
// DictationClientError for any other unusable answer.
class DictationClient {
public:
    explicit DictationClient(std::shared_ptr<const ServerTransport> transport);

    // POST with a 40 s time-out and the compact body {"text", "words"}.
    static HTTPRequest request(const QUrl& baseURL, const QString& text, const QStringList& words);

    QCoro::Task<DictationCleanup> cleanUp(QString text, QStringList words) const;

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
