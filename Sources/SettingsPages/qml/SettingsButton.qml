import QtQuick
import Velkin.SharedUI

// A plain button of the settings window: Tab reaches it, Space and Return
// press it, and the keyboard's focus shows as a ring.
AccessibleButton {
    id: control

    focusRadius: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
}
