#include "Providers/SpotifyClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Spotify/SpotifySearchError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

#include <algorithm>

namespace velkin {

namespace {

// Throws JSONError when the body does not decode. Nothing when the answer
// has no item ("item" absent or null).
std::optional<SpotifyItem> decodeAnswer(const QByteArray& body)
{
    const JSONValue json = JSONText::read(body);
    const JSONCodec::Fields answer(json, QStringLiteral("music search answer"));
    const JSONValue* value = answer.optional(u"item");
    if (!value)
        return std::nullopt;
    const JSONCodec::Fields item(*value, QStringLiteral("music search item"));
    return SpotifyItem { item.string(u"uri"), item.string(u"name"), item.optionalString(u"by") };
}

// Two ASCII upper-case letters, such as "DE"; a numeric region code or a
// lower-case one is not sent.
bool isSendableMarket(const std::optional<QString>& market)
{
    if (!market || market->size() != 2)
        return false;
    return std::all_of(market->cbegin(), market->cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

} // namespace

SpotifyClient::SpotifyClient(std::shared_ptr<const ServerTransport> transport, std::optional<QString> market)
    : m_transport(std::move(transport))
    , m_market(std::move(market))
{
}

HTTPRequest SpotifyClient::searchRequest(const QUrl& baseURL, const QString& query, SpotifyKind kind,
    const std::optional<QString>& market)
{
    JSONValue::Object body {
        { QStringLiteral("query"), query },
        { QStringLiteral("kind"), toString(kind) },
    };
    if (isSendableMarket(market))
        body[QStringLiteral("market")] = *market;
    return ServerRequest::makeJSON(
        baseURL, "POST", { QStringLiteral("v1"), QStringLiteral("spotify"), QStringLiteral("search") }, ServerTiming::spotifySearch,
        body);
}

QCoro::Task<std::optional<SpotifyItem>> SpotifyClient::search(QString query, SpotifyKind kind)
{
    const auto transport = m_transport;
    HTTPRequest request = searchRequest(transport->baseURL(), query, kind, m_market);
    HTTPLoaded loaded;
    try {
        loaded = co_await transport->data(std::move(request));
    } catch (const std::exception&) {
        // A refused sign-in too: the transport has already ended the
        // session, and to the turn it is one more failed search.
        throw SpotifySearchError(SpotifySearchError::Reason::Failed);
    }
    if (loaded.response.status == 503)
        throw SpotifySearchError(SpotifySearchError::Reason::Unavailable);
    if (loaded.response.status != 200)
        throw SpotifySearchError(SpotifySearchError::Reason::Failed);
    std::optional<SpotifyItem> item;
    try {
        item = decodeAnswer(loaded.body);
    } catch (const JSONError&) {
        throw SpotifySearchError(SpotifySearchError::Reason::Failed);
    }
    if (item && !SpotifyItem::isValidURI(item->uri))
        throw SpotifySearchError(SpotifySearchError::Reason::Failed);
    co_return item;
}

} // namespace velkin
