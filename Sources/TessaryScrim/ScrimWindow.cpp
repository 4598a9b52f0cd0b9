#include "TessaryScrim/ScrimWindow.h"

#include "Desktop/DesktopScreens.h"

#include <QPainter>

namespace velkin {

namespace {

// Qt's desktop has its origin at the top left of the primary screen, y down;
// the frame is grown to whole pixels so that no sliver stays undimmed.
QRect desktopFrame(const QRectF& frame)
{
    const QRectF screen = DesktopScreens::primaryFrame();
    return QRectF(screen.x() + frame.x(), screen.y() + screen.height() - frame.y() - frame.height(), frame.width(),
        frame.height())
        .toAlignedRect();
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

void ScrimWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), QColor::fromRgbF(0, 0, 0, float(opacity)));
}

} // namespace velkin
