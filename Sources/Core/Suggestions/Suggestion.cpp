#include "Core/Suggestions/Suggestion.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

SuggestionCard Suggestion::card() const
{
    return { wozzleName, title, body, task, source };
}

JSONValue Suggestion::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("wozzleChatID"), JSONCodec::uuid(wozzleChatID) },
        { QStringLiteral("wozzleName"), wozzleName },
        { QStringLiteral("title"), title },
        { QStringLiteral("body"), body },
        { QStringLiteral("task"), task },
        { QStringLiteral("noDraft"), noDraft },
        { QStringLiteral("adjustDraft"), adjustDraft },
    };
    if (source)
        members.emplace(QStringLiteral("source"), source->toJson());
    if (answer)
        members.emplace(QStringLiteral("answer"), answer->toJson());
    return members;
}

Suggestion Suggestion::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion"));
    Suggestion suggestion {
        .id = fields.uuid(u"id"),
        .wozzleChatID = fields.uuid(u"wozzleChatID"),
        .wozzleName = fields.string(u"wozzleName"),
        .title = fields.string(u"title"),
        .body = fields.string(u"body"),
        .task = fields.string(u"task"),
        .noDraft = fields.string(u"noDraft"),
        .adjustDraft = fields.string(u"adjustDraft"),
    };
    if (const JSONValue* source = fields.optional(u"source"))
        suggestion.source = SuggestionSource::fromJson(*source);
    if (const JSONValue* answer = fields.optional(u"answer"))
        suggestion.answer = SuggestionAnswer::fromJson(*answer);
    return suggestion;
}

} // namespace velkin
