#pragma once

#include "Computer/WindowCapturing.h"
#include "Core/Support/Sleeper.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>
#include <optional>

namespace velkin {

// Captures one X window: from its off-screen picture when a compositing
// manager keeps one (whatever lies on top of it), otherwise as the part of
// the screen it covers. The work runs on a worker thread with a connection
// of its own, against a time limit.
class X11WindowCapture final : public WindowCapturing {
public:
    static constexpr std::chrono::milliseconds timeLimit { 10000 };
    static constexpr int jpegQuality = 70;

    // `display` as DISPLAY names it; empty for DISPLAY itself.
    X11WindowCapture(QByteArray display, Sleeper& sleeper);

    bool hasPermission() override;
    QCoro::Task<WindowCapture> capture(quint32 windowID, QSizeF pixelSize) override;

    // The window's picture as it is, or nothing when it is gone or cannot
    // be read. Blocking; used off the main thread.
    static std::optional<QImage> grab(const QByteArray& display, quint32 windowID);
    // Whole pixels, at least one by one.
    static QSize wholePixels(QSizeF size);
    static WindowCapture encode(const std::optional<QImage>& image, QSize size);

private:
    QByteArray m_display;
    Sleeper& m_sleeper;
};

} // namespace velkin
