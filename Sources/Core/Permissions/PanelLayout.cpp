/*
 * Places the panel and its host window by one rule, giving both the same centre line and top edge.
 */
#include "Core/Permissions/PanelLayout.h"

#include "Core/Permissions/PanelCurves.h"

namespace velkin::PanelLayout {

namespace {

QRectF hanging(const QRectF& screenFrame, const QSizeF& size)
{
    // With y up, bottom() (y plus height) is the screen's top edge. On a 1440 by 900 screen at 0,0
    // the window starts at 500,690.
    return { screenFrame.center().x() - size.width() / 2, screenFrame.bottom() - size.height(), size.width(),
        size.height() };
}

} // namespace

QRectF windowFrame(const QRectF& screenFrame)
{
    return hanging(screenFrame, windowSize);
}

QRectF panelFrame(const QRectF& screenFrame)
{
    return hanging(screenFrame, PanelCurves::panelSize);
}

} // namespace velkin::PanelLayout
