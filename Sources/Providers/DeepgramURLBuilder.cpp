/*
 * Builds the address and the opening request of a streaming session. socketRequest wraps the
 * address from websocketURL and adds the token as a header, so the token stays out of the URL.
 */
#include "Providers/DeepgramURLBuilder.h"

#include "Providers/ServerRequest.h"

namespace velkin::DeepgramURLBuilder {

QUrl websocketURL(const QUrl& service, const std::optional<RecognitionOptions>& options)
{
    // Raw linear PCM has no header of its own, so the audio sent must match the encoding, rate and
    // channel count given here.
    QList<ServerRequest::QueryItem> query {
        { QStringLiteral("model"), QStringLiteral("nova-3") },
        { QStringLiteral("encoding"), QStringLiteral("linear16") },
        { QStringLiteral("sample_rate"), QStringLiteral("16000") },
        { QStringLiteral("channels"), QStringLiteral("1") },
        { QStringLiteral("interim_results"), QStringLiteral("true") },
        { QStringLiteral("smart_format"), QStringLiteral("true") },
    };
    if (options)
        query += options->queryItems();
    return ServerRequest::endpoint(service, { QStringLiteral("v1"), QStringLiteral("listen") }, query);
}

QNetworkRequest socketRequest(const QUrl& service, const QString& token,
    const std::optional<RecognitionOptions>& options)
{
    QNetworkRequest request(websocketURL(service, options));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

} // namespace velkin::DeepgramURLBuilder
