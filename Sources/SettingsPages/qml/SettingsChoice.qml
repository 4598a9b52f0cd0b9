import QtQuick
import Velkin.SharedUI

// One choice of the settings window (a tile, a chip, a list row): Tab
// reaches it, Space and Return press it, the keyboard's focus shows as a
// ring, and a screen reader reads it as a radio button, with the name of
// its group: the `choicesLabel` of the nearest of its holders that has one
// (a section, a card, the sidebar).
AccessibleChoice {
    accessibleLabel: {
        for (let at = parent; at; at = at.parent) {
            if (at.choicesLabel)
                return at.choicesLabel
        }
        return null
    }
    focusRadius: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
}
