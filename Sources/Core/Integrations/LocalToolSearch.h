#pragma once

#include "Core/Integrations/LocalTool.h"

#include <QList>
#include <QStringList>
#include <QStringView>

// Picks the tools of a toolkit that best fit a find query, so that a find
// shows a handful of tools rather than all of them.
namespace velkin::LocalToolSearch {

// Tools a find shows from one toolkit.
inline constexpr qsizetype limit = 8;

// The query's lower-cased words of two or more letters or digits.
QStringList words(QStringView query);

// 2 for each word in the tool's name or title, 1 for each in its description.
int score(const LocalTool& tool, const QStringList& words);

// At most `limit` tools that score above 0, best first, ties in given order.
QList<LocalTool> best(const QList<LocalTool>& tools, QStringView query, qsizetype limit);

} // namespace velkin::LocalToolSearch
