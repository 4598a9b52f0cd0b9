/*
 * Builds the requests for background agents, sends them and turns the answers into domain values.
 * The public calls share one path: a static builder makes the request, send maps transport
 * failures to AgentServerError, and accepted checks the status and decodes the body. Identities
 * are read in two stages: IdentityBody::fromJson takes the strict wire form, then the static
 * identity clamps the look and drops a routine offer that cannot be used. The only state is the
 * shared transport.
 */
#include "Providers/AgentClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/Text.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "Providers/ServerError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

#include <algorithm>
#include <limits>

namespace velkin {

namespace {

AgentClient::IdentityBody::Look lookFromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("agent look"));
    return { fields.integer(u"hair"), fields.string(u"style"), fields.integer(u"background") };
}

AgentAdmission admissionFromJson(const JSONValue& json)
{
    // Only the model is read; whatever else the server adds is its own.
    const JSONCodec::Fields fields(json, QStringLiteral("agent admission"));
    return { fields.string(u"model") };
}

QList<WozzleIdentity> startersFromJson(const JSONValue& json)
{
    // The items go through the same two stages as a single identity, so a starter that does not
    // decode fails the whole list instead of being left out.
    const JSONCodec::Fields fields(json, QStringLiteral("starter agents"));
    return fields.list(u"wozzles",
        [](const JSONValue& item) { return AgentClient::identity(AgentClient::IdentityBody::fromJson(item)); });
}

// Saturates into the int range; the look then clamps into its palettes.
int saturated(qint64 index)
{
    // A hair index of 5000000000 becomes 2147483647. A plain cast would keep only the low 32 bits
    // and could turn a large index into an unrelated small one.
    return int(std::clamp<qint64>(index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A member that must be a JSON string, trimmed of white space and line
// breaks; nothing when it is missing, not a string or blank.
std::optional<QString> trimmedText(const JSONValue& object, QStringView key)
{
    const JSONValue* member = object.member(key);
    const auto text = member ? member->string() : std::nullopt;
    if (!text)
        return std::nullopt;
    QString trimmed = Text::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

AgentClient::IdentityBody AgentClient::IdentityBody::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("agent identity"));
    IdentityBody body;
    body.name = fields.string(u"name");
    body.job = fields.string(u"job");
    body.intro = fields.strings(u"intro");
    body.suggestions = fields.strings(u"suggestions");
    body.look = lookFromJson(fields.required(u"look"));
    // Kept as raw JSON, so a malformed offer costs only the offer and not the identity; routine()
    // judges it later.
    if (const JSONValue* routine = fields.optional(u"routine"))
        body.routine = *routine;
    body.fallback = fields.booleanOr(u"fallback", false);
    return body;
}

AgentClient::AgentClient(std::shared_ptr<const ServerTransport> transport)
    : m_transport(std::move(transport))
{
}

HTTPRequest AgentClient::admitRequest(const QUrl& baseURL, const QString& taskID, AgentTaskPurpose purpose)
{
    JSONValue::Object body { { QStringLiteral("taskId"), taskID } };
    if (purpose != AgentTaskPurpose::Normal)
        body.emplace(QStringLiteral("purpose"), toString(purpose));
    return ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("agent"), QStringLiteral("tasks") }, ServerTiming::agentTask, body);
}

HTTPRequest AgentClient::identityRequest(const QUrl& baseURL, const QString& request, const QStringList& existing)
{
    return ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("wozzles"), QStringLiteral("identity") }, ServerTiming::wozzleIdentity,
        { { QStringLiteral("request"), request }, { QStringLiteral("existing"), JSONCodec::strings(existing) } });
}

HTTPRequest AgentClient::startersRequest(const QUrl& baseURL, const QStringList& notes, const QStringList& existing)
{
    return ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("wozzles"), QStringLiteral("starters") }, ServerTiming::starterWozzles,
        { { QStringLiteral("notes"), JSONCodec::strings(notes) },
            { QStringLiteral("existing"), JSONCodec::strings(existing) } });
}

WozzleIdentity AgentClient::identity(const IdentityBody& body)
{
    // Decoded before the intro is settled, because the intro depends on whether the offer
    // survived. With a blank title there is no suggestion, so the last of three intro lines is
    // replaced; a two-line intro, or a body without a routine, stays as it came.
    std::optional<WozzleRoutineSuggestion> suggestion = routine(body.routine);
    QStringList intro = body.intro;
    // The third line of an intro is the routine offer; without a usable
    // routine it would offer nothing.
    if (body.routine && !suggestion && intro.size() == 3)
        intro[2] = StarterWozzles::readyLine.toString();

    // An unknown style name falls back to Bob, whereas a style that is missing or not a string has
    // already failed the decoding in lookFromJson.
    const WozzleHairStyle style = WozzleLook::hairStyleFromString(body.look.style).value_or(WozzleHairStyle::Bob);
    const WozzleLook look(saturated(body.look.hair), style, saturated(body.look.background), WozzleCharacter::PuffPal);

    return { body.name, body.job, intro, body.suggestions, look, std::move(suggestion), body.fallback };
}

std::optional<WozzleRoutineSuggestion> AgentClient::routine(const std::optional<JSONValue>& value)
{
    // An absent offer and a JSON value that is not an object end the same way, as no offer rather
    // than an error.
    if (!value || !value->object())
        return std::nullopt;
    auto title = trimmedText(*value, u"title");
    auto task = trimmedText(*value, u"task");
    if (!title || !task)
        return std::nullopt;
    auto schedule = RoutineSchedule::decode(value->member(u"schedule"));
    // The decoded schedule is a variant. get_if gives a null pointer for any alternative other
    // than a RoutineSchedule, so a schedule that does not read drops the offer without throwing.
    auto* decoded = std::get_if<RoutineSchedule>(&schedule);
    if (!decoded)
        return std::nullopt;
    return WozzleRoutineSuggestion { std::move(*title), std::move(*task), std::move(*decoded) };
}

QCoro::Task<HTTPLoaded> AgentClient::send(std::shared_ptr<const ServerTransport> transport, HTTPRequest request)
{
    // Handlers are tried in order, so the one for ServerError has to stay ahead of the general one
    // to keep a sign-out apart from a lost connection.
    try {
        co_return co_await transport->data(std::move(request));
    } catch (const ServerError&) {
        throw AgentServerError(AgentServerError::SignedOut {});
    } catch (const std::exception&) {
        // No connection, a time-out, an answer that is not HTTP.
        throw AgentServerError(AgentServerError::Unreachable {});
    }
}

QCoro::Task<AgentAdmission> AgentClient::admit(QString taskID, AgentTaskPurpose purpose)
{
    // The copy lives in the coroutine frame and keeps the transport alive if the client is
    // destroyed during the wait; nothing after the co_await uses the client itself.
    const auto transport = m_transport;
    // Built outside send, so a body that cannot be written surfaces as JSONError and is not turned
    // into Unreachable.
    const HTTPRequest request = admitRequest(transport->baseURL(), taskID, purpose);
    const HTTPLoaded answer = co_await send(transport, request);
    co_return accepted(answer, admissionFromJson);
}

QCoro::Task<WozzleIdentity> AgentClient::identity(QString request, QStringList existing)
{
    const auto transport = m_transport;
    const HTTPRequest sent = identityRequest(transport->baseURL(), request, existing);
    const HTTPLoaded answer = co_await send(transport, sent);
    // With a single argument this is the static conversion, not a recursive call. It runs only
    // after the status and the strict decoding have passed.
    co_return identity(accepted(answer, IdentityBody::fromJson));
}

QCoro::Task<QList<WozzleIdentity>> AgentClient::starters(QStringList notes, QStringList existing)
{
    const auto transport = m_transport;
    const HTTPRequest request = startersRequest(transport->baseURL(), notes, existing);
    const HTTPLoaded answer = co_await send(transport, request);
    co_return accepted(answer, startersFromJson);
}

} // namespace velkin
