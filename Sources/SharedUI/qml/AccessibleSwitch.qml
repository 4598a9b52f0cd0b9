import QtQuick
import QtQuick.Templates as T
import Velkin.SharedUI

// A switch that the keyboard and a screen reader use as `AccessibleButton`
// is used: Tab reaches it, Space and Return press it, a ring shows while the
// keyboard is on it, and a screen reader reads it as a check box, on or off,
// and can press it. Qt 6.4 gives a template control the role of its type
// whatever role is set, and its switch template reads as a push button, so
// a switch is a check box template. It shows `isOn` as given: a press only emits clicked(), and
// the switch turns when the caller's value has changed.
T.CheckBox {
    id: control

    property bool isOn
    // The corner radius of the control the ring goes around.
    property real focusRadius: height / 2
    property string accessibleName: control.text
    // The text of the question this answers, or of the name of the group
    // it is one of: read with it (see ControlAccessible).
    property Item accessibleLabel: null

    checked: control.isOn
    // A press leaves the state to the caller.
    nextCheckState: () => control.checkState
    focusPolicy: Qt.TabFocus

    Accessible.name: control.accessibleName
    Accessible.focusable: true
    Accessible.checkable: true
    Accessible.checked: control.isOn
    Accessible.onPressAction: if (control.enabled) control.clicked()
    Accessible.onToggleAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    FocusRing {
        visible: control.visualFocus
        controlRadius: control.focusRadius
    }
}
