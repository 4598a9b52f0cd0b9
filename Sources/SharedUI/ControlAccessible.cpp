#include "SharedUI/ControlAccessible.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/QQuickWindow>

namespace velkin {

namespace {

// Asked before Qt Quick's own factory, which was installed as its library
// loaded; a class of the item's chain that Qt Quick reads in its own way
// (a window, a page) comes before its base "QQuickItem" and is left to Qt.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className != u"QQuickItem")
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new ControlAccessible(item);
}

} // namespace

ControlAccessible::ControlAccessible(QQuickItem* item)
    : QAccessibleQuickItem(item)
{
    // A screen reader that shows the control learns that it was dimmed or
    // came back.
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
}

QAccessible::State ControlAccessible::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    // A dialog drawn inside a window is a question the window waits on:
    // nothing behind it takes a press while it shows.
    if (role() == QAccessible::Dialog)
        state.modal = true;
    if (!item()->isEnabled()) {
        state.disabled = true;
        // Tab passes over a disabled item.
        state.focusable = false;
        state.focused = false;
    }
    return state;
}

QRect ControlAccessible::rect() const
{
    const QRect logical = QAccessibleQuickItem::rect();
    const QQuickWindow* window = item()->window();
    return window ? QHighDpi::toNativePixels(logical, window) : logical;
}

QString ControlAccessible::text(QAccessible::Text textType) const
{
    // The name of a password field says what goes in it, not what is in it.
    if (textType == QAccessible::Name && state().passwordEdit)
        return item()->property("accessibleName").toString();
    return QAccessibleQuickItem::text(textType);
}

QStringList ControlAccessible::actionNames() const
{
    QStringList names = QAccessibleQuickItem::actionNames();
    names.removeDuplicates();
    return names;
}

void ControlAccessible::doAction(const QString& actionName)
{
    if (item()->isEnabled())
        QAccessibleQuickItem::doAction(actionName);
}

void ControlAccessible::install()
{
    // Installed again, it is asked first still and only once.
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
}

} // namespace velkin
