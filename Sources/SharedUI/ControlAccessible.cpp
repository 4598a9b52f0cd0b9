#include "SharedUI/ControlAccessible.h"

#include "SharedUI/AtspiWindowCoordinates.h"
#include "SharedUI/WindowAccessible.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/QQuickWindow>

#include <algorithm>

namespace velkin {

namespace {

// Tells a screen reader that a disclosure opened or closed, as its
// `isExpanded` changes.
class ExpansionWatch : public QObject {
    Q_OBJECT
public:
    explicit ExpansionWatch(QQuickItem* item)
        : QObject(item)
        , m_item(item)
    {
    }

public Q_SLOTS:
    void tell()
    {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(m_item, changed);
        QAccessible::updateAccessibility(&event);
    }

private:
    QQuickItem* m_item;
};

bool expands(const QQuickItem* item)
{
    return item->property("expands").toBool();
}

// Asked before Qt Quick's own factory, which was installed as its library
// loaded; a class of an item's chain that Qt Quick reads in its own way
// (a page) comes before its base "QQuickItem" and is left to Qt.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == u"QQuickWindow") {
        auto* window = qobject_cast<QQuickWindow*>(object);
        return window ? new WindowAccessible(window) : nullptr;
    }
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
    if (expands(item)) {
        const QMetaObject* type = item->metaObject();
        auto* watch = new ExpansionWatch(item);
        QObject::connect(item, type->property(type->indexOfProperty("isExpanded")).notifySignal(), watch,
            watch->metaObject()->method(watch->metaObject()->indexOfSlot("tell()")));
    }
}

QAccessible::State ControlAccessible::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    // A dialog drawn inside a window is a question the window waits on:
    // nothing behind it takes a press while it shows.
    if (role() == QAccessible::Dialog)
        state.modal = true;
    if (expands(item())) {
        const bool expanded = item()->property("isExpanded").toBool();
        state.expandable = true;
        state.expanded = expanded;
        state.collapsed = !expanded;
    }
    if (!item()->isEnabled()) {
        state.disabled = true;
        // Tab passes over a disabled item.
        state.focusable = false;
        state.focused = false;
    }
    // Qt measures the item's place against its window's logical one, which
    // at a scale above 1 holds only the top left of the item's places.
    if (const QQuickWindow* window = item()->window())
        state.offscreen = !WindowAccessible::onScreen(window).intersects(rect());
    return state;
}

QRect ControlAccessible::rect() const
{
    const QRect logical = QAccessibleQuickItem::rect();
    const QQuickWindow* window = item()->window();
    return window ? QHighDpi::toNativePixels(logical, window) : logical;
}

QRect ControlAccessible::characterRect(int offset) const
{
    // Only a text that lays itself out (a field, a text edit) says where a
    // place in it is drawn; Qt 6.4 answers nothing for any.
    const QQuickWindow* window = item()->window();
    const std::optional<QRectF> at = placeOf(offset);
    if (!window || !at)
        return {};
    // The character runs to where the next begins on its line; at a line's
    // end and the text's, it is the caret's own width.
    QRectF glyph = *at;
    if (const std::optional<QRectF> next = placeOf(offset + 1); next && qFuzzyCompare(next->top(), at->top()))
        glyph = QRectF(QPointF(std::min(at->left(), next->left()), at->top()),
            QPointF(std::max(at->left(), next->left()), at->bottom()));
    // Scaled before it is rounded, so that neighbours meet at the scale.
    const QRectF logical = item()->mapRectToScene(glyph).translated(window->mapToGlobal(QPoint()));
    return QHighDpi::toNativePixels(logical, window).toRect();
}

std::optional<QRectF> ControlAccessible::placeOf(int offset) const
{
    if (offset < 0 || offset > characterCount()
        || item()->metaObject()->indexOfMethod("positionToRectangle(int)") < 0)
        return std::nullopt;
    QRectF place;
    if (!QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, place), Q_ARG(int, offset)))
        return std::nullopt;
    return place;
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
    if (item()->property("hasMenu").toBool())
        names.append(QAccessibleActionInterface::showMenuAction());
    names.removeDuplicates();
    return names;
}

void ControlAccessible::doAction(const QString& actionName)
{
    if (!item()->isEnabled())
        return;
    if (actionName == QAccessibleActionInterface::showMenuAction() && item()->property("hasMenu").toBool())
        QMetaObject::invokeMethod(item(), "menuAsked");
    else
        QAccessibleQuickItem::doAction(actionName);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ControlAccessible::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleQuickItem::relations(match);
    if (!match.testFlag(QAccessible::Label))
        return related;
    if (auto* label = item()->property("accessibleLabel").value<QQuickItem*>()) {
        if (QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label))
            related.append({ text, QAccessible::Label });
    }
    return related;
}

int ControlAccessible::withinText(int offset) const
{
    // Only a document's cursor warns; Qt reads other texts by their string,
    // which answers an offset past the end with nothing.
    return textDocument() ? std::clamp(offset, 0, characterCount()) : offset;
}

QString ControlAccessible::text(int startOffset, int endOffset) const
{
    return QAccessibleQuickItem::text(withinText(startOffset), withinText(endOffset));
}

QString ControlAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    // Qt steps back one from the start of the offset's piece of a document:
    // in its first piece there is nothing before, and no place one before
    // its start.
    int pieceStart = 0;
    int pieceEnd = 0;
    if (textDocument()) {
        QAccessibleQuickItem::textAtOffset(withinText(offset), boundaryType, &pieceStart, &pieceEnd);
        if (pieceStart <= 0) {
            *startOffset = 0;
            *endOffset = 0;
            return {};
        }
    }
    return QAccessibleQuickItem::textBeforeOffset(withinText(offset), boundaryType, startOffset, endOffset);
}

QString ControlAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return QAccessibleQuickItem::textAfterOffset(withinText(offset), boundaryType, startOffset, endOffset);
}

QString ControlAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return QAccessibleQuickItem::textAtOffset(withinText(offset), boundaryType, startOffset, endOffset);
}

void ControlAccessible::install()
{
    // Installed again, it is asked first still and only once.
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
    AtspiWindowCoordinates::install();
}

} // namespace velkin

#include "ControlAccessible.moc"
