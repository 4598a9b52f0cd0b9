#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

#include <optional>

class QQuickItem;

namespace velkin {

// How a screen reader finds every Qt Quick item of our windows: as Qt's own
// reading of the item, except that a disabled item reads as disabled (no
// enabled or sensitive state, not focusable) and takes no action, that each
// action is listed once, that a dialog reads as modal, that a password field
// reads by the name it carries in its `accessibleName`, and that its place on
// the screen is given in the X server's pixels, as every other program's is,
// and so is each of its text's characters, where its glyph is drawn.
// Qt 6.4 reads a disabled item as enabled, lists an action twice where the
// item's role brings it and a view's `Accessible.on…Action` handler adds it
// again, reads a password field as nameless whatever name it was given, Qt
// Quick has no way to say that an item is modal, and at a scale above 1 it
// gives an item's place in its own logical units (half the position and the
// size at scale 2), where a magnifier or a tool that clicks would miss it; it
// gives no place for a text's characters, and a magnifier that follows the
// caret jumps to the screen's corner. An item says it is shown (not
// off screen) wherever it meets its window in those pixels.
// A control that answers a question or is one of a group names the text of
// the question or the group's name in its `accessibleLabel` (an item), which
// reads as the text it is labelled by: a screen reader reads the question
// with the answer, the group's name with its first choice. An item whose
// `hasMenu` holds offers the menu action, which emits its `menuAsked()`; one
// whose `expands` holds opens and closes something, and reads as expanded or
// collapsed as its `isExpanded` says. A text field's words are read at
// offsets within its text only: a screen reader asks at offsets from events
// that crossed the bus, stale once the text shrank (a field emptied by a
// send), and Qt 6.4 hands them, and one before the text's start, to its
// document's cursor, which warns.
class ControlAccessible : public QAccessibleQuickItem {
public:
    explicit ControlAccessible(QQuickItem* item);

    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text textType) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

    QRect characterRect(int offset) const override;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;

    // Makes every accessible item of the process read this way from now on.
    // Safe to call again.
    static void install();

private:
    // Where the caret stands at `offset` of a text that lays itself out, in
    // the item's own units; nothing for any other text, or off its text.
    std::optional<QRectF> placeOf(int offset) const;

    // The offset moved into a document's text, between its start and end.
    int withinText(int offset) const;
};

} // namespace velkin
