#include "Home/Notch/QtStatusTray.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace velkin {

namespace {

// How far under the item the menu opens, in points.
constexpr int menuGap = 4;

// A pointer arrow with three rays at its tip, white with a dark outline, so
// that it reads on light and dark panels alike.
QIcon pointerWithRays()
{
    constexpr int side = 64;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath arrow;
    arrow.moveTo(24, 22);
    arrow.lineTo(24, 58);
    arrow.lineTo(33, 49);
    arrow.lineTo(40, 62);
    arrow.lineTo(46, 59);
    arrow.lineTo(39, 46);
    arrow.lineTo(52, 46);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);

    // The rays fan out up and to the left of the tip.
    QPen ray(Qt::white, 5, Qt::SolidLine, Qt::RoundCap);
    for (const double degrees : { 180.0, 225.0, 270.0 }) {
        const double radians = degrees * std::numbers::pi / 180;
        const QPointF from(24 + 8 * std::cos(radians), 22 + 8 * std::sin(radians));
        const QPointF to(24 + 18 * std::cos(radians), 22 + 18 * std::sin(radians));
        painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.setPen(ray);
        painter.drawLine(from, to);
    }
    painter.end();
    return QIcon(picture);
}

void fill(QMenu& menu, const QList<StatusMenuItem>& items)
{
    menu.clear();
    for (const StatusMenuItem& item : items) {
        QAction* action = menu.addAction(item.title);
        action->setShortcut(item.shortcut);
        QObject::connect(action, &QAction::triggered, &menu, [run = item.action] {
            if (run)
                run();
        });
    }
}

} // namespace

QtStatusTray::QtStatusTray()
{
    m_icon.setIcon(pointerWithRays());
}

bool QtStatusTray::install(const QString& accessibleName, std::function<void()> clicked)
{
    m_icon.setToolTip(accessibleName);
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_icon,
        [clicked = std::move(clicked)](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                clicked();
        });
    m_icon.show();
    return isShown();
}

bool QtStatusTray::isShown() const
{
    // Asked of the desktop each time: a panel with the tray can start or
    // end at any moment.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtStatusTray::popUpMenu(const QList<StatusMenuItem>& items)
{
    fill(m_menu, items);
    // Trays that tell where the item is get the menu under it; the others
    // under the pointer that clicked it.
    const QRect item = m_icon.geometry();
    const QPoint at = item.isValid() ? item.bottomLeft() + QPoint(0, 1 + menuGap) : QCursor::pos();
    m_menu.popup(at);
}

void QtStatusTray::setContextMenu(const QList<StatusMenuItem>& items)
{
    fill(m_contextMenu, items);
    m_icon.setContextMenu(&m_contextMenu);
}

} // namespace velkin
