/*
 * Builds the errors a capture gives up with, each returned by value for the caller to throw; the
 * messages are fixed, except that a failed screen's carries that screen's name in quotes.
 */
#include "Capture/ScreenCaptureError.h"

namespace velkin {

ScreenCaptureError ScreenCaptureError::noDisplay()
{
    return ScreenCaptureError(QStringLiteral("No display available for capture"));
}

ScreenCaptureError ScreenCaptureError::nothingCaptured()
{
    return ScreenCaptureError(QStringLiteral("Failed to capture any screen"));
}

ScreenCaptureError ScreenCaptureError::screenFailed(const QString& screenName)
{
    return ScreenCaptureError(QStringLiteral("Failed to capture the screen \"%1\"").arg(screenName));
}

ScreenCaptureError ScreenCaptureError::notDrawnSinceResize()
{
    return ScreenCaptureError(
        QStringLiteral("The screen changed size and was not drawn again in time"));
}

} // namespace velkin
