import QtQuick
import Velkin.Home

// The notch surface of one display, drawn from the model inside whatever
// frame the panel has: for now the dark mark and, while the companion is
// busy, the status pill's words.
Item {
    id: root

    required property QtObject model
    required property real displayID
    required property real introBuddyInset
    required property size pillSize

    NotchPillPresenter {
        id: pill
        model: root.model
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        radius: Math.min(height / 2, 16)
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: pill.showsPill

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: pill.iconColor
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            color: "white"
            font.family: "DejaVu Sans"
            font.pixelSize: 13
        }
    }
}
