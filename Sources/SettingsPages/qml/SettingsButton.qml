import QtQuick
import Velkin.SettingsPages
import QtQuick.Templates as T

// A plain button of the settings window: Tab reaches it, Space and Return
// press it, and the keyboard's focus shows as a ring.
T.AbstractButton {
    id: control

    property real focusRadius: 8

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    FocusRing {
        visible: control.visualFocus
        radius: control.focusRadius + 2
        z: 10
    }
}
