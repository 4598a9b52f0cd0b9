/*
 * Builds the suggestion texts that depend on values passed in.
 */
#include "Core/DailySuggestions/SuggestionCopy.h"

#include <QStringList>

namespace velkin::SuggestionCopy {

QString pager(qsizetype position, qsizetype count)
{
    return QStringLiteral("%1 of %2").arg(position).arg(count);
}

QString sourceTooltip(const QString& title, const QString& detail)
{
    // Joining only the filled parts avoids a stray line break; two empty parts give an empty
    // tooltip.
    QStringList lines;
    for (const QString& line : { title, detail }) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace velkin::SuggestionCopy
