#pragma once

#include <QRectF>
#include <QtGlobal>

#include <optional>

namespace velkin {

// One screen as the notch windows hang from it. Frames are in global screen
// points: origin at the bottom-left of the primary screen, y up.
struct NotchDisplay {
    // The stable identifier every module names the screen by.
    quint32 displayID = 0;
    QRectF frame;
    // The frame without the desktop's panels and docks.
    QRectF visibleFrame;
    // The height of a camera housing at the top edge, 0 without one.
    double safeAreaTopInset = 0;
    // The free width between the two top areas beside a camera housing,
    // when the screen reports them.
    std::optional<double> hardwareNotchWidth;

    bool operator==(const NotchDisplay&) const = default;
};

} // namespace velkin
