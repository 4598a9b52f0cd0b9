#include "SharedUI/WindowAccessible.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtQuick/QQuickWindow>

namespace velkin {

WindowAccessible::WindowAccessible(QQuickWindow* window)
    : QAccessibleQuickWindow(window)
{
}

QRect WindowAccessible::rect() const
{
    return onScreen(static_cast<const QQuickWindow*>(object()));
}

QRect WindowAccessible::onScreen(const QQuickWindow* window)
{
    // Placed from where the X server says the window is, as Qt places the
    // window's items, so that an item's place within its window is the
    // scale's multiple of its place in the scene.
    return QHighDpi::toNativePixels(QRect(window->mapToGlobal(QPoint()), window->size()), window);
}

} // namespace velkin
