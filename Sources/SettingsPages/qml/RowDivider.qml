import QtQuick
import Velkin.SettingsPages

// A hairline between the rows of a card, `inset` from its leading edge.
Item {
    property real inset: 0

    width: parent ? parent.width : 0
    height: 1

    Rectangle {
        x: parent.inset
        width: parent.width - parent.inset
        height: 1
        color: SettingsStyle.divider
    }
}
