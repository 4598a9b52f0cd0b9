import QtQuick
import Velkin.SharedUI

// One choice of the settings window (a tile, a chip, a list row): Tab
// reaches it, Space and Return press it, the keyboard's focus shows as a
// ring, and a screen reader reads it as a radio button.
AccessibleChoice {
    focusRadius: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
}
