#pragma once

#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// One entry of the answer history sent back to the server, so that new
// cards follow what the user took, declined or passed over.
struct AnsweredSuggestion {
    // In this order: approved, declined, seen but left unanswered.
    enum class Answer { Yes, No, Seen };

    QString wozzle;
    QString title;
    Answer answer = Answer::Yes;
    // The reason given with a no.
    std::optional<QString> reason;
    QDateTime at;

    bool operator==(const AnsweredSuggestion&) const = default;

    // "yes", "no", "seen".
    static QString toString(Answer answer);
    // Exact raw values only.
    static std::optional<Answer> answerFromString(QStringView text);

    JSONValue toJson() const;
    // Throws JSONError, also for an answer text other than the three.
    static AnsweredSuggestion fromJson(const JSONValue& json);
};

} // namespace velkin
