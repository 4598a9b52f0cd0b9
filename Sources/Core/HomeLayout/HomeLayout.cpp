/*
 * Works out frames and column widths from the layout constants and the body's current size,
 * keeping no state between calls. The row and avatar frames share one test of what fits, while the
 * list frame is cut on its own. The talk pill moves with the empty state's offset.
 */
#include "Core/HomeLayout/HomeLayout.h"

#include <algorithm>

namespace velkin::HomeLayout {

namespace {

// The list and its rows run from here to just past the selection highlight.
constexpr double listX = 13;
constexpr double listWidth = 269;

std::optional<double> wholeRowTop(int index, double bodyHeight)
{
    if (index < 0)
        return std::nullopt;
    // In a body 711 high rows may reach down to 595: row 6 ends at 558 and fits, row 7 would end
    // at 619 and gets nothing.
    const double top = listTop + index * rowPitch;
    if (top + rowPitch > bodyHeight - bottomBlockHeight)
        return std::nullopt;
    return top;
}

} // namespace

std::optional<QRectF> chatListFrame(int rowCount, double bodyHeight)
{
    if (rowCount <= 0)
        return std::nullopt;
    // Eight rows need 488 but get 464 in a body 711 high. A body with no room gives a zero height,
    // not nothing.
    const double space = std::max(bodyHeight - listTop - bottomBlockHeight, 0.0);
    return QRectF(listX, listTop, listWidth, std::min(space, rowCount * rowPitch));
}

std::optional<QRectF> rowFrame(int index, double bodyHeight)
{
    const auto top = wholeRowTop(index, bodyHeight);
    if (!top)
        return std::nullopt;
    return QRectF(listX, *top, listWidth, rowPitch);
}

std::optional<QRectF> rowAvatarFrame(int index, double bodyHeight)
{
    const auto top = wholeRowTop(index, bodyHeight);
    if (!top)
        return std::nullopt;
    return QRectF(avatarX, *top + (rowPitch - avatarSize) / 2, avatarSize, avatarSize);
}

BodyColumns bodyColumns(double bodyWidth, bool hasSidePanel, bool isSidePanelExpanded)
{
    if (!hasSidePanel)
        return { sidebarWidth, std::max(bodyWidth - sidebarWidth, 0.0), 0 };
    if (isSidePanelExpanded)
        return { 0, 0, bodyWidth };
    // The body's width caps even the minimum. At 1254 wide the share is 514.14, so the panel takes
    // 517 and the page 737.
    const double panel = std::min(std::max(bodyWidth * sidePanelShare, sidePanelMinimumWidth), bodyWidth);
    return { 0, bodyWidth - panel, panel };
}

double emptyStateOffset(double bodyHeight)
{
    // At most one term is non-zero: a height of 811 gives 50, and 500 gives -49.
    return std::max((bodyHeight - bodySize.height()) * 0.5, 0.0) + std::min(bodyHeight - emptyStateBottom, 0.0);
}

QRectF talkPillFrame(double bodyWidth, double bodyHeight)
{
    const double centreX = (bodyWidth - sidebarWidth) * 0.5 + sidebarWidth;
    const double centreY = emptyStateOffset(bodyHeight) + emptyPillCentreY;
    return QRectF(centreX - emptyPillSize.width() / 2, centreY - emptyPillSize.height() / 2, emptyPillSize.width(),
        emptyPillSize.height());
}

} // namespace velkin::HomeLayout
