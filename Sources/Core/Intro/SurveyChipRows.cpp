/*
 * Lays out the chip rows in one pass, pushing each row's overflow into the next.
 */
#include "Core/Intro/SurveyChipRows.h"

namespace velkin::SurveyChipRows {

QList<QList<AttributionSource>> fit(const QList<QList<AttributionSource>>& rows,
    const std::function<double(AttributionSource)>& chipWidth, double room, double spacing)
{
    QList<QList<AttributionSource>> fitted;
    QList<AttributionSource> carried;
    const auto take = [&](QList<AttributionSource> row) {
        row = carried + row;
        carried.clear();
        // Starting one gap below zero cancels the first chip's gap: two 50-point chips 8 apart
        // give -8 + 58 + 58 = 108.
        double width = -spacing;
        for (const AttributionSource source : row)
            width += spacing + chipWidth(source);
        // Keeping at least one chip means each call places one when any is waiting, so the final
        // loop over `carried` ends.
        while (row.size() > 1 && width > room) {
            width -= spacing + chipWidth(row.last());
            carried.prepend(row.takeLast());
        }
        fitted.append(row);
    };
    for (const QList<AttributionSource>& row : rows)
        take(row);
    while (!carried.isEmpty())
        take({});
    return fitted;
}

} // namespace velkin::SurveyChipRows
