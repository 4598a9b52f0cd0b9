import QtQuick
import Velkin.SharedUI

// One choice of a group of tiles, chips, dots or list rows, laid over its
// drawing as the drawing's pointer area: a screen reader reads its role
// (a choice unless given another), name and whether it is chosen, and can
// press it; Tab reaches it, Space and Return press it, the arrow keys go to
// the previous or next choice within `group`, and a ring shows while the
// keyboard is on it. A plain item rather than a button template, whose
// accessible role Qt 6.4 fixes to "button".
Item {
    id: tile

    property string text
    property bool isSelected
    // What holds the group's choices.
    property Item group: tile.parent
    property real focusRadius: height / 2
    property bool hoverEnabled: false
    readonly property bool hovered: hover.hovered
    readonly property bool pressed: tap.pressed
    property int accessibleRole: Accessible.RadioButton
    property bool accessibleCheckable: true
    // The text of the question this answers, or of the name of the group
    // it is one of: read with it (see ControlAccessible).
    property Item accessibleLabel: null

    // Whether it has a menu of its own, which a screen reader opens with
    // its menu action (see ControlAccessible) as it does with the menu key.
    property bool hasMenu: false

    signal clicked()
    signal menuAsked()

    activeFocusOnTab: true

    Accessible.role: tile.accessibleRole
    Accessible.name: tile.text
    Accessible.focusable: true
    Accessible.checkable: tile.accessibleCheckable
    Accessible.checked: tile.accessibleCheckable && tile.isSelected
    Accessible.selectable: true
    Accessible.selected: tile.isSelected
    Accessible.onPressAction: if (tile.enabled) tile.clicked()
    // A screen reader toggles a choice to choose it.
    Accessible.onToggleAction: if (tile.enabled) tile.clicked()
    function isInGroup(item) {
        for (let at = item; at; at = at.parent) {
            if (at === tile.group)
                return true
        }
        return false
    }

    function moveWithinGroup(forward) {
        const next = tile.nextItemInFocusChain(forward)
        if (next && next !== tile && tile.isInGroup(next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Keys.onSpacePressed: tile.clicked()
    Keys.onReturnPressed: tile.clicked()
    Keys.onEnterPressed: tile.clicked()
    Keys.onLeftPressed: tile.moveWithinGroup(false)
    Keys.onUpPressed: tile.moveWithinGroup(false)
    Keys.onRightPressed: tile.moveWithinGroup(true)
    Keys.onDownPressed: tile.moveWithinGroup(true)

    TapHandler {
        id: tap
        onTapped: tile.clicked()
    }
    HoverHandler {
        id: hover
        enabled: tile.hoverEnabled
    }

    FocusRing {
        visible: tile.activeFocus
        controlRadius: tile.focusRadius
    }
}
