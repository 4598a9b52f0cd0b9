#include "SharedUI/WindowScaleFollower.h"

#include <QScreen>
#include <QWindow>

namespace velkin {

WindowScaleFollower::WindowScaleFollower(QWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_ratio(window.screen() ? window.screen()->devicePixelRatio() : 1)
{
    connect(&window, &QWindow::screenChanged, this, &WindowScaleFollower::screenChanged);
}

void WindowScaleFollower::screenChanged(QScreen* screen)
{
    if (!screen || screen->devicePixelRatio() == m_ratio)
        return;
    const double growth = screen->devicePixelRatio() / m_ratio;
    m_ratio = screen->devicePixelRatio();
    // Qt gives the window its size in the new screen's points only after
    // telling of the screen: the resize waits for that.
    QMetaObject::invokeMethod(this, [this, growth] {
        const QSize points = m_window.size();
        m_window.resize(qRound(points.width() * growth), qRound(points.height() * growth));
    }, Qt::QueuedConnection);
}

} // namespace velkin
