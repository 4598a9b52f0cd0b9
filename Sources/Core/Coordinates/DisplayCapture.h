#pragma once

#include "Core/Attachments/LabeledImage.h"

#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

namespace velkin {

// One display's screenshot as the screen capture takes it.
struct DisplayCapture {
    quint32 displayID = 0;
    LabeledImage image;
    // The display that holds the mouse pointer.
    bool isCursorScreen = false;
    // The screenshot is scaled, so this need not match the display's pixels.
    QSizeF screenshotPixelSize;
    // In global screen points: origin at the bottom left of the main
    // display, y growing upwards, so `y()` is the display's bottom edge.
    QRectF displayFrame;

    bool operator==(const DisplayCapture&) const = default;
};

} // namespace velkin
