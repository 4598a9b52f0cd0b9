#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The screens could not be captured; the message says why.
class ScreenCaptureError : public Error {
public:
    using Error::Error;

    // "No display available for capture"
    static ScreenCaptureError noDisplay();
    // "Failed to capture any screen"
    static ScreenCaptureError nothingCaptured();
    // A screen whose picture could not be taken.
    static ScreenCaptureError screenFailed(const QString& screenName);
    // A screen that changed size and was not drawn again in time.
    static ScreenCaptureError notDrawnSinceResize();
};

} // namespace velkin
