#pragma once

#include <QString>
#include <QStringView>

// The fixed words of the agent dock's card.
namespace velkin::DockCopy {

inline constexpr QStringView suggestedNext = u"Suggested next:";
inline constexpr QStringView showMe = u"Show me";
inline constexpr QStringView history = u"History";
inline constexpr QStringView listening = u"Listening…";
inline constexpr QStringView tapToSend = u"Tap to send";
inline constexpr QStringView answerByVoice = u"Answer by voice";
// What a screen reader calls the card's close cross and send arrow.
inline constexpr QStringView dismiss = u"Dismiss";
inline constexpr QStringView send = u"Send";
// What a screen reader calls the column's collapse pill: what a press does.
inline constexpr QStringView collapse = u"Collapse";
inline constexpr QStringView expand = u"Expand";
// "Reply to {name}…", the reply field's placeholder.
inline QString replyTo(const QString& name) { return QStringLiteral("Reply to %1…").arg(name); }

} // namespace velkin::DockCopy
