#pragma once

#include <QDateTime>
#include <QString>

// How an agent's run is drawn in its chat: the symbol of each progress line
// and the pulse of the live status dot.
namespace velkin::WorkViewRules {

// The symbol of a progress line, by the first of its case-sensitive tests
// that holds: "terminal" for a command, "doc" for a file written, edited or
// deleted, "globe" for a web search, "ellipsis" for waiting on another run,
// "square.grid.2x2" for an app looked through or an app action answered,
// "text.bubble" for anything else.
QString symbol(const QString& line);

// The status dot's opacity at `now`: fully opaque at the start of each
// 1.2 s cycle (counted from 2001), 0.35 half-way through.
double pulseOpacity(const QDateTime& now);

// The newest progress lines an expanded list shows: a run that reported
// very many lines lists only these, so the chat stays responsive; the
// count above the list still counts them all.
inline constexpr qsizetype listedLineLimit = 500;

} // namespace velkin::WorkViewRules
