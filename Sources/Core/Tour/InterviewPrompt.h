#pragma once

#include "Core/Conversation/ConversationHistory.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// The model's answer to one of the user's turns.
struct InterviewReply {
    // What the companion says and shows, without the done marker.
    QString text;
    // The model ended the interview.
    bool isDone = false;

    bool operator==(const InterviewReply&) const = default;
};

// The model's closing line and what it noted about the user.
struct WrapUp {
    // May be empty.
    QString closing;
    QStringList notes;

    bool operator==(const WrapUp&) const = default;
};

// The interview's two prompts, its transcript, and the readings of the
// model's replies, which never fail: a reply without the expected markers
// is taken as plain text.
namespace InterviewPrompt {

inline constexpr int maximumNotes = 6;
// UTF-16 code units, cut on whole characters.
inline constexpr int maximumNoteLength = 240;

QString system(const QString& appName);
QString wrapUp();
QString transcript(const QString& appName, const QStringList& opening, const QList<ConversationTurn>& turns);
InterviewReply parseReply(const QString& reply);
WrapUp parseWrapUp(const QString& reply);

} // namespace InterviewPrompt

} // namespace velkin
