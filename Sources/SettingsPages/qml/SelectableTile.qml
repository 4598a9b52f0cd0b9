import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A tile that can be chosen: its content centred on a rounded fill, a
// 2-wide ring when selected (1-wide border when not) and, when selected and
// `showsBadge`, the check badge in its top-trailing corner. A choice around
// it.
SettingsChoice {
    id: tile

    property real radius: 14
    property bool showsBadge: true
    property color fill: SettingsStyle.card
    default property alias content: body.data

    focusRadius: radius

    background: Rectangle {
        radius: tile.radius
        color: tile.fill
    }
    contentItem: Item {
        id: body
    }
    Rectangle {
        anchors.fill: parent
        radius: tile.radius
        color: "transparent"
        border.width: tile.isSelected ? 2 : 1
        border.color: tile.isSelected ? SettingsStyle.selectionRing : SettingsStyle.cardBorder
    }
    CheckBadge {
        visible: tile.isSelected && tile.showsBadge
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 7.5
    }
}
