#pragma once

#include "Core/Coordinates/DisplayCapture.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace velkin {

// Takes screenshots of the displays.
class ScreenCapturing {
public:
    virtual ~ScreenCapturing() = default;

    // One capture per connected display, with the application's own windows
    // left out of the pictures. Throws when the screens cannot be captured:
    // ScreenUnseen where this desktop shows no picture of them, so that no
    // blank picture is ever taken for the screen.
    virtual QCoro::Task<QList<DisplayCapture>> captureAllDisplays() = 0;
};

} // namespace velkin
