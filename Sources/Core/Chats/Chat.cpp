#include "Core/Chats/Chat.h"

#include "Core/Chats/ChatText.h"
#include "Core/JSON/JSONCodec.h"

#include <algorithm>

namespace velkin {

QDateTime Chat::lastActivity() const
{
    return messages.isEmpty() ? createdAt : messages.last().timestamp;
}

QString Chat::title() const
{
    if (wozzle)
        return wozzle->name;
    if (customTitle)
        return *customTitle;
    const auto firstUser = std::find_if(messages.cbegin(), messages.cend(),
        [](const ConversationMessage& message) { return message.role == ConversationMessage::Role::User; });
    return ChatText::title(firstUser == messages.cend() ? std::nullopt : std::optional(firstUser->text));
}

std::optional<QDateTime> Chat::lastResultAt() const
{
    for (auto message = messages.crbegin(); message != messages.crend(); ++message) {
        if (message->work && message->work->state == WozzleWork::State::Done)
            return message->work->finishedAt;
    }
    return std::nullopt;
}

bool Chat::showsAnswerHint(const QUuid& messageID) const
{
    const auto asked = std::find_if(
        messages.cbegin(), messages.cend(), [&](const ConversationMessage& message) { return message.id == messageID; });
    if (asked == messages.cend() || !asked->work || asked->work->questions.isEmpty())
        return false;
    for (auto later = asked + 1; later != messages.cend(); ++later) {
        if (later->isNote || later->isSystemLine)
            continue;
        if (later->role == ConversationMessage::Role::User)
            return false;
        if (later->work && !later->work->questions.isEmpty())
            return false;
    }
    return true;
}

JSONValue Chat::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("createdAt"), JSONCodec::date(createdAt) },
        { QStringLiteral("messages"),
            JSONCodec::list(messages, [](const ConversationMessage& message) { return message.toJson(); }) },
        { QStringLiteral("hasUnread"), hasUnread },
    };
    if (customTitle)
        json[QStringLiteral("customTitle")] = *customTitle;
    if (wozzle)
        json[QStringLiteral("wozzle")] = wozzle->toJson();
    if (sidePanelFile)
        json[QStringLiteral("sidePanelFile")] = *sidePanelFile;
    if (dockedAt)
        json[QStringLiteral("dockedAt")] = JSONCodec::date(*dockedAt);
    if (archivedAt)
        json[QStringLiteral("archivedAt")] = JSONCodec::date(*archivedAt);
    if (pinnedAt)
        json[QStringLiteral("pinnedAt")] = JSONCodec::date(*pinnedAt);
    return json;
}

Chat Chat::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("chat"));
    std::optional<WozzleProfile> wozzle;
    if (const JSONValue* profile = fields.optional(u"wozzle"))
        wozzle = WozzleProfile::fromJson(*profile);
    return {
        .id = fields.uuid(u"id"),
        .customTitle = fields.optionalString(u"customTitle"),
        .createdAt = fields.date(u"createdAt"),
        .messages = fields.list(u"messages", ConversationMessage::fromJson),
        .hasUnread = fields.boolean(u"hasUnread"),
        .wozzle = std::move(wozzle),
        .sidePanelFile = fields.optionalString(u"sidePanelFile"),
        .dockedAt = fields.optionalDate(u"dockedAt"),
        .archivedAt = fields.optionalDate(u"archivedAt"),
        .pinnedAt = fields.optionalDate(u"pinnedAt"),
    };
}

} // namespace velkin
