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
    // What a screen reader reads. Users set this rather than Accessible.name,
    // which one component alone may set. Qt 6.4 reads every template button
    // as a push button whatever role is given, and a push button has no
    // state a screen reader reads: choices are `AccessibleChoice`s or
    // `AccessibleTile`s, switches and anything else on or off
    // `AccessibleSwitch`es, and text that does nothing is no button.
    property string accessibleName: control.text
    // The text of the question this answers, or of the name of the group
    // it is one of: read with it (see ControlAccessible).
    property Item accessibleLabel: null
    // A button that opens and closes what it names (a list, a history):
    // read as expanded or collapsed, as `isExpanded` says.
    property bool expands: false
    property bool isExpanded: false

    focusPolicy: Qt.TabFocus

    Accessible.name: control.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    FocusRing {
        visible: control.visualFocus
        controlRadius: control.focusRadius
    }
}
