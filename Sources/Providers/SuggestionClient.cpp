/*
 * Writes the three suggestion requests as JSON and reads their answers back into cards or a
 * research step. Each coroutine takes the same path: a static request builder makes the body,
 * AgentClient::send() carries it over the shared transport, and AgentClient::accepted() applies
 * one of the FromJson functions to the answer. The helpers in the unnamed namespace decide which
 * members go out and how strictly an answer is read. The client changes no state of its own
 * between calls.
 */
#include "Providers/SuggestionClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/IsoDate.h"
#include "Providers/AgentClient.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin {

namespace {

// Without an argument the path is v1, suggestions; with u"revise" it is v1, suggestions, revise.
// The argument must be null-terminated, since fromUtf16() finds the length by looking for the
// terminator.
QStringList endpoint(const char16_t* last = nullptr)
{
    QStringList segments { QStringLiteral("v1"), QStringLiteral("suggestions") };
    if (last)
        segments.append(QString::fromUtf16(last));
    return segments;
}

JSONValue nameAndJob(const QString& name, const QString& job)
{
    return JSONValue::object({ { QStringLiteral("name"), name }, { QStringLiteral("job"), job } });
}

// The zone is that of the whole request, so the times of the recent runs and the request's
// localTime are written on the same clock.
JSONValue wozzleContext(const SuggestionWozzleContext& wozzle, const QTimeZone& zone)
{
    // The chat identifier stays on this side.
    const JSONValue recent = JSONCodec::list(wozzle.recent, [&](const SuggestionRecentRun& run) {
        return JSONValue::object({ { QStringLiteral("task"), run.task }, { QStringLiteral("result"), run.result },
            { QStringLiteral("at"), IsoDate::format(run.at, zone) } });
    });
    return JSONValue::object({
        { QStringLiteral("name"), wozzle.name },
        { QStringLiteral("job"), wozzle.job },
        { QStringLiteral("recent"), recent },
    });
}

JSONValue answered(const AnsweredSuggestion& entry)
{
    // The time of the answer is not sent.
    JSONValue::Object members {
        { QStringLiteral("wozzle"), entry.wozzle },
        { QStringLiteral("title"), entry.title },
        { QStringLiteral("answer"), AnsweredSuggestion::toString(entry.answer) },
    };
    // Without a reason the member is left out altogether instead of being written as null or as an
    // empty text.
    if (entry.reason)
        members.emplace(QStringLiteral("reason"), *entry.reason);
    return members;
}

// The card as the server reads it back: the source's app and detail travel
// together, the detail as an empty text when the source has none.
JSONValue object(const SuggestionCard& card)
{
    JSONValue::Object members {
        { QStringLiteral("wozzle"), card.wozzle },
        { QStringLiteral("title"), card.title },
        { QStringLiteral("body"), card.body },
        { QStringLiteral("task"), card.task },
    };
    // A card without a source gets no source member. sourceFromJson() reads the same member names,
    // so a change to one side has to be made on the other too.
    if (const auto& source = card.source) {
        JSONValue::Object sourceMembers { { QStringLiteral("title"), source->title } };
        if (source->url)
            sourceMembers.emplace(QStringLiteral("url"), source->url->toString(QUrl::FullyEncoded));
        // The detail hangs on the app: a source with a detail but no app is written without the
        // detail, which matches sourceFromJson(), where a detail without an app is not kept.
        if (source->app) {
            sourceMembers.emplace(QStringLiteral("app"), *source->app);
            sourceMembers.emplace(QStringLiteral("detail"), source->detail.value_or(QString()));
        }
        members.emplace(QStringLiteral("source"), sourceMembers);
    }
    return members;
}

// Where a card's idea comes from: an app item (with the link when there is
// one), else a web page; a source with neither is dropped.
std::optional<SuggestionSource> sourceFromJson(const JSONValue& json)
{
    // The title is read first and is required, so a source without one throws even where it would
    // otherwise be dropped for lacking both app and link.
    const JSONCodec::Fields fields(json, QStringLiteral("card source"));
    SuggestionSource source { .title = fields.string(u"title") };
    const auto urlText = fields.optionalString(u"url");
    auto app = fields.optionalString(u"app");
    auto detail = fields.optionalString(u"detail");
    if (urlText) {
        const QUrl url(*urlText, QUrl::StrictMode);
        // A link that does not parse, or has no scheme, is ignored rather than failing the card.
        // For example, "example.com/a" is a relative URL and leaves source.url empty.
        if (url.isValid() && !url.isRelative())
            source.url = url;
    }
    // An empty app name counts as no app. With app "" and a usable link the source becomes a web
    // page; with app "" and no usable link the function returns nothing.
    if (app && !app->isEmpty()) {
        source.app = std::move(app);
        source.detail = std::move(detail);
        return source;
    }
    if (!source.url)
        return std::nullopt;
    return source;
}

SuggestionCard cardFromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion card"));
    SuggestionCard card { fields.string(u"wozzle"), fields.string(u"title"), fields.string(u"body"),
        fields.string(u"task"), std::nullopt };
    // The card survives a dropped source: sourceFromJson() then returns nothing and the card
    // simply has none. A malformed source, however, throws and fails the card.
    if (const JSONValue* source = fields.optional(u"source"))
        card.source = sourceFromJson(*source);
    return card;
}

QList<SuggestionCard> batchFromJson(const JSONValue& json)
{
    // One malformed card fails the whole batch.
    return JSONCodec::Fields(json, QStringLiteral("suggestions answer")).list(u"suggestions", cardFromJson);
}

// An answer without a card is a valid result and gives nothing, while a card that is present but
// malformed throws. Callers must keep these two outcomes apart.
std::optional<SuggestionCard> revisionFromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("revision answer"));
    const JSONValue* card = fields.optional(u"card");
    if (!card)
        return std::nullopt;
    return cardFromJson(*card);
}

// An object without a step gives nothing, just as research() does for a 404. Anything but an
// object is an error, so that a broken answer is not mistaken for the end of the research.
std::optional<ResearchStep> researchFromJson(const JSONValue& json)
{
    if (!json.object())
        throw JSONError(QStringLiteral("A research answer must be a JSON object."));
    const JSONValue* step = json.member(u"step");
    return step ? ResearchStep::fromJson(*step) : std::nullopt;
}

} // namespace

SuggestionClient::SuggestionClient(std::shared_ptr<const ServerTransport> transport)
    : m_transport(std::move(transport))
{
}

HTTPRequest SuggestionClient::suggestionsRequest(const QUrl& baseURL, const SuggestionRequest& request)
{
    // Taken by reference from the request, which outlives the lambdas because the lists are built
    // within this call.
    const QTimeZone& zone = request.timeZone;
    return ServerRequest::makeJSON(baseURL, "POST", endpoint(), ServerTiming::suggestions,
        {
            { QStringLiteral("wozzles"),
                JSONCodec::list(request.wozzles,
                    [&](const SuggestionWozzleContext& wozzle) { return wozzleContext(wozzle, zone); }) },
            { QStringLiteral("answered"), JSONCodec::list(request.answered, answered) },
            { QStringLiteral("localTime"), IsoDate::format(request.localTime, zone) },
            { QStringLiteral("found"),
                JSONCodec::list(request.found, [](const ResearchFinding& finding) { return finding.toJson(); }) },
        });
}

HTTPRequest SuggestionClient::reviseRequest(const QUrl& baseURL, const SuggestionCard& card, const QString& change,
    const WozzleRosterEntry& wozzle)
{
    // The agent's routines are not sent.
    return ServerRequest::makeJSON(baseURL, "POST", endpoint(u"revise"), ServerTiming::reviseSuggestion,
        {
            { QStringLiteral("card"), object(card) },
            { QStringLiteral("change"), change },
            { QStringLiteral("wozzle"), nameAndJob(wozzle.name, wozzle.job) },
        });
}

HTTPRequest SuggestionClient::researchRequest(const QUrl& baseURL, const ResearchRequest& request)
{
    // The apps' accounts and the agents' routines are not sent.
    return ServerRequest::makeJSON(baseURL, "POST", endpoint(u"research"), ServerTiming::research,
        {
            { QStringLiteral("apps"),
                JSONCodec::list(request.apps,
                    [](const ConnectedApps::App& app) {
                        return JSONValue::object(
                            { { QStringLiteral("slug"), app.slug }, { QStringLiteral("name"), app.name } });
                    }) },
            { QStringLiteral("wozzles"),
                JSONCodec::list(request.wozzles,
                    [](const WozzleRosterEntry& wozzle) { return nameAndJob(wozzle.name, wozzle.job); }) },
            { QStringLiteral("steps"),
                JSONCodec::list(request.steps, [](const ResearchRecord& record) { return record.toJson(); }) },
            { QStringLiteral("localTime"), IsoDate::format(request.localTime, request.timeZone) },
        });
}

QCoro::Task<QList<SuggestionCard>> SuggestionClient::suggestions(SuggestionRequest request)
{
    // The local copy keeps the transport alive while the coroutine is suspended, even if the
    // client is destroyed meanwhile. The code after the await uses locals and static functions,
    // not members; keep it that way.
    const auto transport = m_transport;
    const HTTPRequest sent = suggestionsRequest(transport->baseURL(), request);
    const HTTPLoaded answer = co_await AgentClient::send(transport, sent);
    co_return AgentClient::accepted(answer, batchFromJson);
}

QCoro::Task<std::optional<SuggestionCard>> SuggestionClient::revise(SuggestionCard card, QString change,
    WozzleRosterEntry wozzle)
{
    const auto transport = m_transport;
    // The body is complete before anything is sent, so a body that cannot be written throws here
    // with no request on its way.
    const HTTPRequest sent = reviseRequest(transport->baseURL(), card, change, wozzle);
    const HTTPLoaded answer = co_await AgentClient::send(transport, sent);
    co_return AgentClient::accepted(answer, revisionFromJson);
}

QCoro::Task<std::optional<ResearchStep>> SuggestionClient::research(ResearchRequest request)
{
    const auto transport = m_transport;
    const HTTPRequest sent = researchRequest(transport->baseURL(), request);
    const HTTPLoaded answer = co_await AgentClient::send(transport, sent);
    // The server has no research step to offer: the research ends here.
    if (answer.response.status == 404)
        co_return std::nullopt;
    // The 404 check has to come before this call, which would otherwise judge that status like the
    // other answers.
    co_return AgentClient::accepted(answer, researchFromJson);
}

} // namespace velkin
