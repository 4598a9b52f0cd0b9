import QtQuick
import QtQuick.Templates as T
import Velkin.SharedUI

// One choice drawn as a control of its own (a tile, a chip, a list row)
// that the keyboard and a screen reader use as `AccessibleButton` is used:
// Tab reaches it, Space and Return press it, a ring shows while the
// keyboard is on it, and a screen reader reads it as a radio button,
// checked and selected while it is the choice, and can press it. Qt 6.4
// gives a template control the role of its type whatever role is set, so a
// choice is a radio template. It shows `isSelected` as given: a press only
// emits clicked(), and the choice moves when the caller's value has changed.
T.RadioButton {
    id: control

    property bool isSelected
    // The corner radius of the control the ring goes around.
    property real focusRadius: height / 2
    property string accessibleName: control.text
    // The text of the question this answers, or of the name of the group
    // it is one of: read with it (see ControlAccessible).
    property Item accessibleLabel: null

    autoExclusive: false
    checked: control.isSelected
    // A press checks a radio template by itself: it shows the caller's
    // choice again at once.
    onCheckedChanged: if (control.checked !== control.isSelected) control.checked = Qt.binding(() => control.isSelected)
    focusPolicy: Qt.TabFocus

    Accessible.name: control.accessibleName
    Accessible.focusable: true
    Accessible.checkable: true
    Accessible.checked: control.isSelected
    Accessible.selectable: true
    Accessible.selected: control.isSelected
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    FocusRing {
        visible: control.visualFocus
        controlRadius: control.focusRadius
    }
}
