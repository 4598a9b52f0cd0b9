#include "Core/HomeLayout/HomeGeometry.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/MorningHelloLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"

#include <algorithm>

namespace velkin {

namespace {

// In screen coordinates y grows upward, so a frame's top is y + height.
double topOf(const QRectF& frame)
{
    return frame.y() + frame.height();
}

double neckHeightOn(const QRectF& screenFrame, const QRectF& visibleFrame, double safeAreaTopInset)
{
    const double menuBar = topOf(screenFrame) - topOf(visibleFrame);
    const double neck = safeAreaTopInset <= menuBar ? menuBar : safeAreaTopInset;
    return neck > 0 ? neck : HomeLayout::fallbackMenuBarHeight;
}

} // namespace

HomeGeometry::HomeGeometry(const QRectF& screenFrame, const QRectF& visibleFrame, double safeAreaTopInset,
    double neckWidth, const std::optional<QSizeF>& preferredSize)
    : m_neckWidth(neckWidth)
    , m_neckHeight(neckHeightOn(screenFrame, visibleFrame, safeAreaTopInset))
    , m_screenFrame(screenFrame)
    , m_visibleFrame(visibleFrame)
    , m_safeAreaTopInset(safeAreaTopInset)
{
    const QSizeF preferred = preferredSize.value_or(HomeLayout::bodySize);
    const double margins = 2 * HomeLayout::screenMargin;
    // The screen limits come last, so a small screen gets a body below the minimum.
    const double width = std::min(std::max(preferred.width(), HomeLayout::minimumBodySize.width()),
        screenFrame.width() - margins);
    // The neck fills the band above the visible frame (the top panel); where
    // it is taller (a desktop without a top panel, where it takes the
    // fallback height) the rest of it hangs into the visible frame, whose
    // height the body then shares with it.
    const double neckInside = std::max(0.0, m_neckHeight - (topOf(screenFrame) - topOf(visibleFrame)));
    const double height = std::min(std::max(preferred.height(), HomeLayout::minimumBodySize.height()),
        visibleFrame.height() - neckInside - margins);
    const double x = screenFrame.center().x() - width / 2;
    const double y = topOf(screenFrame) - m_neckHeight - height;
    m_windowFrame = QRectF(x, y, width, height + m_neckHeight);
    m_bodySize = QSizeF(width, height);
}

HomeGeometry HomeGeometry::with(const std::optional<QSizeF>& preferredSize) const
{
    return HomeGeometry(m_screenFrame, m_visibleFrame, m_safeAreaTopInset, m_neckWidth, preferredSize);
}

QRectF HomeGeometry::screenRect(const QRectF& bodyRect) const
{
    const double bodyTop = topOf(m_windowFrame) - m_neckHeight;
    return QRectF(m_windowFrame.x() + bodyRect.x(), bodyTop - (bodyRect.y() + bodyRect.height()), bodyRect.width(),
        bodyRect.height());
}

QRectF HomeGeometry::noticeFrame(bool hasButton) const
{
    return cardUnderNotch(NotchNoticeLayout::width, NotchNoticeLayout::bodyHeight(hasButton));
}

QRectF HomeGeometry::helloFrame() const
{
    return cardUnderNotch(MorningHelloLayout::width, MorningHelloLayout::bodyHeight);
}

QRectF HomeGeometry::cardUnderNotch(double width, double bodyHeight) const
{
    const double height = bodyHeight + m_neckHeight;
    return QRectF(m_windowFrame.center().x() - width / 2, topOf(m_windowFrame) - height, width, height);
}

} // namespace velkin
