/*
 * Fills each value of the side panel's style once, from shared home constants and from numbers
 * written here. The toggle's place is the close button's inset plus 30 across, so moving that
 * button moves the toggle too.
 */
#include "Home/Kit/SidePanelStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

SidePanelStyle::SidePanelStyle(QObject* parent)
    : QObject(parent)
    , m_panelInk(Colors::fromHexOrBlue(HomeInk::sidePanel))
    , m_borderInk(Colors::fromHexOrBlue(HomeInk::sidePanelBorder))
    , m_backdropInk(QColor::fromRgbF(0.11f, 0.11f, 0.11f))
    , m_placeholderInk(Qt::white)
    , m_radius(14)
    , m_inset(HomeLayout::sidePanelInset)
    , m_headerHeight(HomeLayout::sidePanelHeaderHeight)
    , m_headerPadding(14)
    , m_headerSpacing(6)
    , m_headerGap(8)
    , m_nameSize(13)
    , m_buttonFrame(22)
    , m_buttonGlyphSize(13)
    // Beside the close button, a toggle's width to its left.
    , m_toggleInset(HomeLayout::closeInset + QPointF(30, 0))
{
}

} // namespace velkin
