#include "Desktop/ScrimWindow.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Desktop/DesktopScreens.h"

#include <QPainter>

#include <algorithm>

namespace velkin {

namespace {

// Grown to whole pixels, so that no sliver stays undimmed.
QRect desktopFrame(const QRectF& frame)
{
    return CoordinateMapper::desktopFromGlobal(frame, DesktopScreens::primaryFrame()).toAlignedRect();
}

} // namespace

ScrimWindow::ScrimWindow(const QRectF& frame)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput
        | Qt::WindowDoesNotAcceptFocus);
    QSurfaceFormat format = this->format();
    format.setAlphaBufferSize(8);
    setFormat(format);
    setGeometry(desktopFrame(frame));
}

void ScrimWindow::setStrength(double strength)
{
    strength = std::clamp(strength, 0.0, 1.0);
    if (strength == m_strength)
        return;
    m_strength = strength;
    // Each step of a fade is a frame (InputShapeRenewal), renewed well
    // before it is painted, so that the compositor has the change first.
    m_inputRenewal.renew();
    update();
}

bool ScrimWindow::event(QEvent* event)
{
    const bool handled = QRasterWindow::event(event);
    // And once more after the picture is on its way (InputShapeRenewal).
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)
        m_inputRenewal.renew();
    return handled;
}

void ScrimWindow::paintEvent(QPaintEvent*)
{
    // A picture of any other cause (an expose) renews as it is painted.
    m_inputRenewal.renew();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), QColor::fromRgbF(0, 0, 0, float(opacity * m_strength)));
}

} // namespace velkin
