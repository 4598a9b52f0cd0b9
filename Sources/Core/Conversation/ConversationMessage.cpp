#include "Core/Conversation/ConversationMessage.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Role = ConversationMessage::Role;

constexpr EnumText<Role, 2> roleText({ {
    { Role::User, u"user" },
    { Role::Assistant, u"assistant" },
} });

} // namespace

QString ConversationMessage::toString(Role role)
{
    return roleText.toString(role);
}

std::optional<ConversationMessage::Role> ConversationMessage::roleFromString(QStringView text)
{
    return roleText.fromString(text);
}

JSONValue ConversationMessage::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("role"), toString(role) },
        { QStringLiteral("text"), text },
        { QStringLiteral("timestamp"), JSONCodec::date(timestamp) },
        { QStringLiteral("isNote"), isNote },
        { QStringLiteral("isSystemLine"), isSystemLine },
    };
    if (work)
        json[QStringLiteral("work")] = work->toJson();
    if (thumbsUpAt)
        json[QStringLiteral("thumbsUpAt")] = JSONCodec::date(*thumbsUpAt);
    return json;
}

ConversationMessage ConversationMessage::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("message"));
    IndirectOptional<WozzleWork> work;
    if (const JSONValue* run = fields.optional(u"work"))
        work = WozzleWork::fromJson(*run);
    return {
        .id = fields.uuid(u"id"),
        .role = fields.enumeration(u"role", roleFromString),
        .text = fields.string(u"text"),
        .timestamp = fields.date(u"timestamp"),
        .isNote = fields.booleanOr(u"isNote", false),
        .work = std::move(work),
        .isSystemLine = fields.booleanOr(u"isSystemLine", false),
        .thumbsUpAt = fields.optionalDate(u"thumbsUpAt"),
    };
}

} // namespace velkin
