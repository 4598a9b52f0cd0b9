#include "Core/Suggestions/AnsweredSuggestion.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Answer = AnsweredSuggestion::Answer;

constexpr EnumText<Answer, 3> answerText({ {
    { Answer::Yes, u"yes" },
    { Answer::No, u"no" },
    { Answer::Seen, u"seen" },
} });

} // namespace

QString AnsweredSuggestion::toString(Answer answer)
{
    return answerText.toString(answer);
}

std::optional<AnsweredSuggestion::Answer> AnsweredSuggestion::answerFromString(QStringView text)
{
    return answerText.fromString(text);
}

JSONValue AnsweredSuggestion::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("wozzle"), wozzle },
        { QStringLiteral("title"), title },
        { QStringLiteral("answer"), toString(answer) },
        { QStringLiteral("at"), JSONCodec::date(at) },
    };
    if (reason)
        members.emplace(QStringLiteral("reason"), *reason);
    return members;
}

AnsweredSuggestion AnsweredSuggestion::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("answered suggestion"));
    return { fields.string(u"wozzle"), fields.string(u"title"), fields.enumeration(u"answer", answerFromString),
        fields.optionalString(u"reason"), fields.date(u"at") };
}

} // namespace velkin
