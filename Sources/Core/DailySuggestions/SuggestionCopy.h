#pragma once

#include <QString>
#include <QStringView>

// The words of the suggestions page, its answer field, its source chips and
// the suggestions row.
namespace velkin::SuggestionCopy {

inline constexpr QStringView pageTitle = u"Suggested for you";
inline constexpr QStringView question = u"Want me to do it?";
inline constexpr QStringView no = u"No";
inline constexpr QStringView adjust = u"Adjust";
inline constexpr QStringView yes = u"Yes, do it";
inline constexpr QStringView caughtUpTitle = u"All caught up.";
inline constexpr QStringView caughtUpLine = u"New ideas tomorrow.";
inline constexpr QStringView noPlaceholder = u"Want to tell me why?";
inline constexpr QStringView adjustPlaceholder = u"What should I change?";
inline constexpr QStringView skip = u"Skip";
inline constexpr QStringView cancel = u"Cancel";
inline constexpr QStringView send = u"Send";
inline constexpr QStringView changing = u"Changing it\u2026";
inline constexpr QStringView revisionFailed = u"I couldn't change that one just now. Try again?";
inline constexpr QStringView rowTitle = u"Suggestions";
// What a screen reader calls the pager's chevrons.
inline constexpr QStringView previous = u"Previous suggestion";
inline constexpr QStringView next = u"Next suggestion";
// The name on a web source's chip when no default browser is known.
inline constexpr QStringView web = u"Web";

// "2 of 5"
QString pager(qsizetype position, qsizetype count);

// A source's tooltip: its title and detail, each on a line, the empty ones
// left out.
QString sourceTooltip(const QString& title, const QString& detail);

} // namespace velkin::SuggestionCopy
