import QtQuick
import Velkin.SharedUI

// One choice of the settings window (a tile, a chip, a list row): Tab
// reaches it, Space and Return press it, the keyboard's focus shows as a
// ring, and a screen reader reads it as a radio button, with the name of
// the section it is a choice of.
AccessibleChoice {
    accessibleLabel: {
        for (let at = parent; at; at = at.parent) {
            if (at.isSettingsSection)
                return at.labelItem
        }
        return null
    }
    focusRadius: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
}
