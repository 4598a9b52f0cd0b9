#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace velkin {

// Where the home window hangs on one screen: a body centred under the top
// edge, joined to it by a neck as tall as the top panel or the notch. Frames
// here are in screen coordinates (origin at the bottom-left of the main
// screen, y up); body rectangles are converted with `screenRect`.
class HomeGeometry {
public:
    // `preferredSize` is the body size the user chose; nothing for the default.
    HomeGeometry(const QRectF& screenFrame, const QRectF& visibleFrame, double safeAreaTopInset, double neckWidth,
        const std::optional<QSizeF>& preferredSize);

    // The same screen and neck with another preferred body size.
    HomeGeometry with(const std::optional<QSizeF>& preferredSize) const;

    // Neck and body; its top edge is the screen's top edge.
    const QRectF& windowFrame() const { return m_windowFrame; }
    // The preferred size held to the minimum and then to the screen.
    const QSizeF& bodySize() const { return m_bodySize; }
    double neckWidth() const { return m_neckWidth; }
    double neckHeight() const { return m_neckHeight; }
    const QRectF& screenFrame() const { return m_screenFrame; }
    // The screen without the desktop's panels.
    const QRectF& visibleFrame() const { return m_visibleFrame; }
    // The notch's height on a screen with a notch, else 0.
    double safeAreaTopInset() const { return m_safeAreaTopInset; }

    QSizeF neckSize() const { return { m_neckWidth, m_neckHeight }; }
    QSizeF windowSize() const { return m_windowFrame.size(); }

    // A rectangle in body coordinates (y down) on the screen.
    QRectF screenRect(const QRectF& bodyRect) const;
    // The notice card and the morning greeting hang centred under the notch
    // and reach up to the screen's top, covering the neck.
    QRectF noticeFrame(bool hasButton) const;
    QRectF helloFrame() const;

    bool operator==(const HomeGeometry&) const = default;

private:
    QRectF cardUnderNotch(double width, double bodyHeight) const;

    QRectF m_windowFrame;
    QSizeF m_bodySize;
    double m_neckWidth;
    double m_neckHeight;
    QRectF m_screenFrame;
    QRectF m_visibleFrame;
    double m_safeAreaTopInset;
};

} // namespace velkin
