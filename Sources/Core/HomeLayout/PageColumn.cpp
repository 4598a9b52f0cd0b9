/*
 * Lays out the pages once, in the constructor, and answers scroll questions from the stored
 * rectangles. A page that cannot be drawn keeps an empty rectangle, so page indexes match those of
 * the sizes passed in.
 */
#include "Core/HomeLayout/PageColumn.h"

#include <algorithm>

namespace velkin {

PageColumn::PageColumn(const QList<QSizeF>& pageSizes, double width)
{
    const double pageWidth = width - 2 * margin;
    double top = margin;
    m_pages.reserve(pageSizes.size());
    for (const QSizeF& size : pageSizes) {
        const bool drawable = pageWidth > 0 && size.width() > 0 && size.height() > 0;
        // In a view 216 wide, a 100 × 150 page becomes 200 × 300, and the next page starts at 8 +
        // 300 + 8 = 316.
        const double height = drawable ? size.height() * pageWidth / size.width() : 0;
        m_pages.append(QRectF(margin, top, drawable ? pageWidth : 0, height));
        if (drawable)
            top += height + margin;
    }
    m_height = top;
}

double PageColumn::clampedOffset(double offset, double viewHeight) const
{
    // The inner maximum keeps the upper bound at zero or more when the column is shorter than the
    // view; std::clamp needs ordered bounds.
    return std::clamp(offset, 0.0, std::max(0.0, m_height - viewHeight));
}

std::pair<qsizetype, qsizetype> PageColumn::visible(double offset, double viewHeight) const
{
    // Pages lie in order, so the visible ones are one run of them.
    const auto below = [](const QRectF& page, double y) { return page.bottom() <= y; };
    // The binary search relies on page bottoms never decreasing. A page that ends exactly at
    // `offset` is not visible.
    const auto first = std::lower_bound(m_pages.cbegin(), m_pages.cend(), offset, below);
    const auto last = std::find_if(first, m_pages.cend(), [&](const QRectF& page) { return page.top() >= offset + viewHeight; });
    return { first - m_pages.cbegin(), last - m_pages.cbegin() };
}

} // namespace velkin
