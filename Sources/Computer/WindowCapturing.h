#pragma once

#include "Computer/WindowCapture.h"

#include <QCoro/QCoroTask>

#include <QSizeF>
#include <QtGlobal>

namespace velkin {

// A screenshot of one window.
class WindowCapturing {
public:
    virtual ~WindowCapturing() = default;

    // Whether windows can be captured at all here.
    virtual bool hasPermission() = 0;
    // The window's content scaled to the pixel size (whole pixels, at least
    // one by one) as JPEG; never throws.
    virtual QCoro::Task<WindowCapture> capture(quint32 windowID, QSizeF pixelSize) = 0;
};

} // namespace velkin
