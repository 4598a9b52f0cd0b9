#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <utility>

namespace velkin {

// A document's pages one under the other, each scaled to the width of the
// view with a margin round it, as the side panel shows a PDF. Points, y down
// from the top of the column.
class PageColumn {
public:
    static constexpr double margin = 8;

    PageColumn() = default;
    // A page without an area takes no room.
    PageColumn(const QList<QSizeF>& pageSizes, double width);

    const QList<QRectF>& pages() const { return m_pages; }
    double height() const { return m_height; }

    // The offset that keeps a view `viewHeight` tall inside the column.
    double clampedOffset(double offset, double viewHeight) const;
    // The first and one past the last page that show in the view from `offset` down.
    std::pair<qsizetype, qsizetype> visible(double offset, double viewHeight) const;

private:
    QList<QRectF> m_pages;
    double m_height = 0;
};

} // namespace velkin
