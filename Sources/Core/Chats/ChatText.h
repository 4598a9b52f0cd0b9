#pragma once

#include "Core/Conversation/ConversationMessage.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Text.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>

namespace velkin::ChatText {

// The words the home window shows for chats: titles, row times, divider
// labels and the greeting. Dates are written in a fixed English locale so
// that the text never depends on the machine's language settings.

inline constexpr QStringView untitled = u"New chat";
// The chat list's line when a search matches no chat.
inline constexpr QStringView noChatsFound = u"No chats found";
inline constexpr qsizetype titleLimit = 40;
// A longer pause than this between two messages draws a time divider.
inline constexpr std::chrono::seconds dividerGap{3600};

// A reply whose stream stopped before its end, marked as such.
inline QString cutShort(const QString& partialReply) { return partialReply + QStringLiteral(" \u2026 (cut short)"); }

// The title of a chat from its first user message; absent or blank text
// gives `untitled`. Longer titles are cut at a word end and get "…".
QString title(const std::optional<QString>& firstUserMessage);

// Every run of white space and line breaks as one space, none at the ends.
using Text::collapsed;

// "3:05 PM"
QString clockTime(const QDateTime& date, const Calendar& calendar);
// The clock time today, "Yesterday", the weekday within the past week, else "3/7/25".
QString rowTime(const QDateTime& date, const QDateTime& now, const Calendar& calendar);
// "Today 3:05 PM", "Yesterday 3:05 PM", "Friday 3:05 PM" or "Mar 7 3:05 PM".
QString dividerLabel(const QDateTime& date, const QDateTime& now, const Calendar& calendar);
// "Morning, Ada." and the like; the name is left out when there is none.
QString greeting(QStringView fullName, const QDateTime& at, const Calendar& calendar);

// The header of the archived section: "Archived (3)".
QString archivedHeader(qsizetype count);

// Ascending positions of the messages that get a time divider above them.
QList<qsizetype> dividerIndices(const QList<ConversationMessage>& messages);

} // namespace velkin::ChatText
