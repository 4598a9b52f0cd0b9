import QtQuick
import QtQuick.Templates as T
import Velkin.SharedUI

// A button that the keyboard and a screen reader use as they use any other:
// Tab reaches it, Space and Return press it, a ring shows while the keyboard
// is on it, and a screen reader reads its role, name and state and can press
// it. A click does not take the keyboard from where it was, so a view's own
// keys (Return going on) still work after a click.
T.AbstractButton {
    id: control

    // The corner radius of the control the ring goes around.
    property real focusRadius: height / 2
    // What a screen reader reads. Users set these rather than the Accessible
    // properties themselves, which one component alone may set. Qt 6.4 reads
    // every template button as a push button whatever role is given: choices
    // are `AccessibleChoice`s or `AccessibleTile`s, switches
    // `AccessibleSwitch`es.
    property int accessibleRole: Accessible.Button
    property string accessibleName: control.text
    property bool accessibleCheckable: false
    property bool accessibleChecked: false
    property bool accessibleSelected: false

    focusPolicy: Qt.TabFocus

    Accessible.role: control.accessibleRole
    Accessible.name: control.accessibleName
    Accessible.focusable: true
    Accessible.checkable: control.accessibleCheckable
    Accessible.checked: control.accessibleChecked
    Accessible.selected: control.accessibleSelected
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    FocusRing {
        visible: control.visualFocus
        controlRadius: control.focusRadius
    }
}
