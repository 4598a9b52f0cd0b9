#pragma once

#include "Core/Contracts/BuddyMode.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace velkin {

// Where every shape of the notch surface sits on one screen: the resting
// mark (with or without room for the news badge), the status pill, the text
// box, the onboarding intro bar, the quick peek and a home-sized frame. A
// screen with a camera housing (a positive top safe-area inset) hangs the
// shapes around it; any other screen gets a notch-shaped mark of our own,
// 180 x 32, at its top centre.
//
// Frames, `introBarBuddyCentre` and `screenPoint` are in global screen
// points: origin at the bottom-left of the primary screen, y up; a shape
// hangs from the top edge when its y is the screen's top minus its height.
// `notchRect`, `badgeCentre` and the hit rectangles are in the coordinates
// of a panel whose frame is `badgeRestingFrame`: origin at its top-left, y
// down.
class NotchGeometry {
public:
    static constexpr QSizeF fallbackRestingSize { 180, 32 };
    static constexpr double expandedWidth = 440;
    static constexpr double maximumExpandedHeight = 560;
    static constexpr double expandedHeightFraction = 0.7;
    // The least distance of the expanded frame and the quick peek from the
    // screen's side edges.
    static constexpr double screenMargin = 8;
    static constexpr double badgeSize = 18;
    // Room added beside and under a hardware notch for the badge.
    static constexpr double badgeOverhangX = 20;
    static constexpr double badgeOverhangY = 12;
    static constexpr QSizeF introBarSize { 222, 32 };
    // Width added on each side of a hardware notch for the intro bar.
    static constexpr double introBarWing = 36;

    // `hardwareNotchWidth` is the free width between the screen's two top
    // areas beside the camera, when the screen reports one; it is ignored
    // on a screen without a notch.
    NotchGeometry(const QRectF& screenFrame, double safeAreaTopInset, std::optional<double> hardwareNotchWidth);

    const QRectF& screenFrame() const { return m_screenFrame; }
    bool hasHardwareNotch() const { return m_hasHardwareNotch; }
    const QRectF& restingFrame() const { return m_restingFrame; }
    // Home-sized, under the top edge; the home panel itself hangs by the home
    // geometry.
    const QRectF& expandedFrame() const { return m_expandedFrame; }
    const QRectF& introBarFrame() const { return m_introBarFrame; }
    // Where the companion sits inside the intro bar.
    const QPointF& introBarBuddyCentre() const { return m_introBarBuddyCentre; }
    const QRectF& pillFrame() const { return m_pillFrame; }
    const QRectF& textBoxFrame() const { return m_textBoxFrame; }
    // The resting mark with room for the news badge.
    const QRectF& badgeRestingFrame() const { return m_badgeRestingFrame; }
    const QPointF& badgeCentre() const { return m_badgeCentre; }
    const QRectF& notchRect() const { return m_notchRect; }

    QRectF frame(bool expanded) const;
    // The resting mark while the companion follows the pointer, else the pill.
    QRectF idleFrame(const BuddyMode& activity) const;
    QRectF idleFrame(bool showsPill) const;
    // The pill, else the badge's resting frame, else the plain mark.
    QRectF idleFrame(bool showsPill, bool showsBadge) const;
    // The quick peek of that height, hanging centred from the top edge and
    // kept off the side edges (its left margin wins on a narrow screen).
    QRectF peekFrame(double height) const;

    // Where the badge-sized mark reacts to the pointer: the notch, and on a
    // notched screen the badge beside it.
    QList<QRectF> badgeHitRects() const;
    // Where a panel with this frame reacts to the pointer: the badge hit
    // rectangles while it has exactly the badge's resting frame (and that
    // differs from the plain mark); none, meaning everywhere, otherwise.
    std::optional<QList<QRectF>> hitRects(const QRectF& panelFrame) const;
    // The badge centre as a unit point of a view of that size showing the
    // badge panel's content centred horizontally and top-aligned; the
    // middle for a view without area.
    QPointF badgeAnchor(const QSizeF& windowSize) const;

    // A point measured from a window content's top-left, on the screen.
    static QPointF screenPoint(const QPointF& point, double contentHeight, const QPointF& windowOrigin);

    bool operator==(const NotchGeometry&) const = default;

private:
    QRectF m_screenFrame;
    bool m_hasHardwareNotch;
    QRectF m_restingFrame;
    QRectF m_expandedFrame;
    QRectF m_introBarFrame;
    QPointF m_introBarBuddyCentre;
    QRectF m_pillFrame;
    QRectF m_textBoxFrame;
    QRectF m_badgeRestingFrame;
    QPointF m_badgeCentre;
    QRectF m_notchRect;
};

} // namespace velkin
