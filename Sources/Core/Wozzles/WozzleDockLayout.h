#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <variant>

namespace velkin {

// The geometry of the agent dock: the column of faces in the top right corner
// of a screen's visible frame, its collapse pill, and the cards beside the
// faces. Screen points with y growing upward: a rectangle's y() is its lower
// edge and y() + height() its upper edge.
struct WozzleDockLayout {
    static constexpr double columnInset = 45;
    static constexpr double pillCentreFromTop = 23;
    static constexpr double firstFaceCentreFromTop = 64;
    static constexpr double loneFaceCentreFromTop = 41;
    static constexpr double faceSpacing = 47;
    static constexpr double faceSize = 38;
    static constexpr double glowMargin = 14;
    static constexpr QSizeF pillSize { 40, 17 };
    static constexpr double cardWidth = 272;
    static constexpr double screenMargin = 8;

    struct Face {
        int index = 0;
        bool operator==(const Face&) const = default;
    };
    struct Pill {
        bool operator==(const Pill&) const = default;
    };
    using Hit = std::variant<Face, Pill>;

    QRectF visibleFrame;
    int faceCount = 0;
    bool isCollapsed = false;

    double columnCentreX() const;
    // The collapse pill shows over two faces or more.
    bool showsPill() const;
    QPointF pillCentre() const;
    // Any index is accepted; 0 is the top face.
    QPointF faceCentre(int index) const;
    // The column window: from just above the pill down to below the last
    // face, or only the pill's strip while collapsed or empty.
    QRectF columnFrame() const;
    // Left of the column, its right edge on the column's left one, so that
    // no part of the card lies over a face (a click on a face stays the
    // face's); level with the top of the face, pushed up to stay above the
    // bottom margin; nothing limits it at the top.
    QRectF cardFrame(int face, double height) const;
    // The pill (while it shows, also collapsed), else the first face within
    // reach (only while expanded), else nothing.
    std::optional<Hit> hit(const QPointF& point) const;

    bool operator==(const WozzleDockLayout&) const = default;

private:
    double top() const { return visibleFrame.y() + visibleFrame.height(); }
    double right() const { return visibleFrame.x() + visibleFrame.width(); }
    double bottom() const { return visibleFrame.y(); }
};

} // namespace velkin
