/*
 * Chooses the settings window from a window list and computes where it, the drag tile and the
 * demonstration hand go.
 */
#include "Core/Permissions/SettingsWindow.h"

#include <algorithm>

namespace velkin {

std::optional<SettingsWindow> SettingsWindow::pick(const QList<Candidate>& windows)
{
    std::optional<SettingsWindow> best;
    double bestArea = 0;
    for (const Candidate& window : windows) {
        const QSizeF size = window.frame.size();
        if (window.layer != 0 || size.width() <= 200 || size.height() <= 200)
            continue;
        const double area = size.width() * size.height();
        if (!best || area > bestArea) {
            best = SettingsWindow { window.number, window.frame };
            bestArea = area;
        }
    }
    return best;
}

QPointF SettingsPlacement::origin(const QSizeF& settingsSize, const QRectF& panelFrame, const QRectF& visibleFrame)
{
    const double width = settingsSize.width();
    // The inner maximum keeps the upper bound from falling left of the visible frame. With a
    // visible frame from 0 to 1440, a 1600 wide window gets x = 0, not -160.
    const double x = std::min(std::max(panelFrame.right() - width, visibleFrame.left()),
        std::max(visibleFrame.right() - width, visibleFrame.left()));
    const double y = std::max(panelFrame.bottom() - tuck, visibleFrame.top());
    return { x, y };
}

QRectF DragTileLayout::frame(const QRectF& settingsFrame)
{
    const QPointF origin(settingsFrame.right() - rightInset - size.width(),
        settingsFrame.bottom() - bottomInset - size.height());
    return { origin, size };
}

QPointF DragTileLayout::demoHandCentre(double progress)
{
    // The row is in card coordinates, so the headroom is added to reach the drawing's: the hand
    // goes from 43.5,233 to 203.5,40.
    const QPointF start(appRow.left() + 30, handHeadroom + appRow.center().y() + 6);
    const QPointF end(appRow.left() + 190, 40);
    return start + (end - start) * progress;
}

} // namespace velkin
