#include "Core/Notch/NotchGeometry.h"

#include "Core/Notch/NotchPillStyle.h"

#include <algorithm>

namespace velkin {

namespace {

double topOf(const QRectF& frame)
{
    return frame.y() + frame.height();
}

// The x of a frame of `width` centred on the screen but kept `margin` off
// both side edges; on a screen too narrow for both, the left margin wins.
double centredWithinMargins(const QRectF& screen, double width, double margin)
{
    const double lower = screen.x() + margin;
    const double upper = screen.x() + screen.width() - width - margin;
    return std::min(std::max(lower, upper), std::max(screen.center().x() - width / 2, lower));
}

// A frame of that size hanging from the screen's top edge, centred.
QRectF hanging(const QRectF& screen, double width, double height)
{
    return { screen.center().x() - width / 2, topOf(screen) - height, width, height };
}

} // namespace

NotchGeometry::NotchGeometry(
    const QRectF& screenFrame, double safeAreaTopInset, std::optional<double> hardwareNotchWidth)
    : m_screenFrame(screenFrame)
    // A NaN inset is no notch.
    , m_hasHardwareNotch(safeAreaTopInset > 0)
{
    const QRectF& s = screenFrame;
    const bool notched = m_hasHardwareNotch;
    const double w = notched && hardwareNotchWidth ? *hardwareNotchWidth : fallbackRestingSize.width();
    const double h = notched ? std::max(safeAreaTopInset, fallbackRestingSize.height()) : fallbackRestingSize.height();

    m_restingFrame = hanging(s, w, h);

    const double expandedW = std::min(s.width() - 2 * screenMargin, expandedWidth);
    const double expandedH = std::min(s.height() * expandedHeightFraction, maximumExpandedHeight);
    m_expandedFrame = QRectF(centredWithinMargins(s, expandedW, screenMargin), topOf(s) - expandedH, expandedW,
        expandedH);

    m_introBarFrame = notched ? hanging(s, w + 2 * introBarWing, h)
                              : hanging(s, introBarSize.width(), introBarSize.height());
    // The companion sits nearer the edge beside a camera housing.
    const double buddyInset = notched ? 18 : 30;
    m_introBarBuddyCentre = QPointF(m_introBarFrame.right() - buddyInset, m_introBarFrame.center().y());

    const double pillWidth = NotchPillStyle::maximumWidth(notched ? std::optional(w) : std::nullopt);
    m_pillFrame = hanging(s, pillWidth, std::max(h, NotchPillStyle::height));

    constexpr double textBoxWidth = 412;
    constexpr double textBoxHeight = 90;
    m_textBoxFrame = hanging(s, textBoxWidth, std::max(h, textBoxHeight));

    if (notched) {
        m_badgeRestingFrame = hanging(s, w + 2 * badgeOverhangX, h + badgeOverhangY);
        // The notch's bottom-right corner inside the badge panel.
        m_badgeCentre = QPointF(w + badgeOverhangX, h);
        m_notchRect = QRectF(badgeOverhangX, 0, w, h);
    } else {
        m_badgeRestingFrame = m_restingFrame;
        // Inside our own mark, near its right end.
        m_badgeCentre = QPointF(w / 2 + 43, 8);
        m_notchRect = QRectF(0, 0, w, h);
    }
}

QRectF NotchGeometry::frame(bool expanded) const
{
    return expanded ? m_expandedFrame : m_restingFrame;
}

QRectF NotchGeometry::idleFrame(const BuddyMode& activity) const
{
    return idleFrame(activity != BuddyMode::followingCursor());
}

QRectF NotchGeometry::idleFrame(bool showsPill) const
{
    return showsPill ? m_pillFrame : m_restingFrame;
}

QRectF NotchGeometry::idleFrame(bool showsPill, bool showsBadge) const
{
    if (showsPill)
        return m_pillFrame;
    return showsBadge ? m_badgeRestingFrame : m_restingFrame;
}

QRectF NotchGeometry::peekFrame(double height) const
{
    constexpr double peekWidth = 340;
    return { centredWithinMargins(m_screenFrame, peekWidth, screenMargin), topOf(m_screenFrame) - height, peekWidth,
        height };
}

QList<QRectF> NotchGeometry::badgeHitRects() const
{
    if (!m_hasHardwareNotch)
        return { m_notchRect };
    const QSizeF around { 36, 22 };
    return { m_notchRect,
        QRectF(m_badgeCentre.x() - around.width() / 2, m_badgeCentre.y() - around.height() / 2, around.width(),
            around.height()) };
}

std::optional<QList<QRectF>> NotchGeometry::hitRects(const QRectF& panelFrame) const
{
    if (panelFrame == m_badgeRestingFrame && panelFrame != m_restingFrame)
        return badgeHitRects();
    return std::nullopt;
}

QPointF NotchGeometry::badgeAnchor(const QSizeF& windowSize) const
{
    const double width = windowSize.width();
    const double height = windowSize.height();
    if (!(width > 0) || !(height > 0))
        return { 0.5, 0.5 };
    return { (m_badgeCentre.x() + (width - m_badgeRestingFrame.width()) * 0.5) / width, m_badgeCentre.y() / height };
}

QPointF NotchGeometry::screenPoint(const QPointF& point, double contentHeight, const QPointF& windowOrigin)
{
    return { point.x() + windowOrigin.x(), windowOrigin.y() + contentHeight - point.y() };
}

} // namespace velkin
