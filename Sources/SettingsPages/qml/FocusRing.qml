import QtQuick
import Velkin.SettingsPages

// The ring around a control that the keyboard has reached.
Rectangle {
    property real outset: 2

    anchors.fill: parent
    anchors.margins: -outset
    color: "transparent"
    border.width: 2
    border.color: SettingsStyle.selectionRing
    radius: height / 2
}
