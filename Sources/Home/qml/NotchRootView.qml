import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The notch surface of one display, drawn from the state inside whatever
// frame the panel has: for now the dark mark and, while the companion is
// busy, the status pill's words.
Item {
    id: root

    required property NotchState state
    required property FrameClock clock
    required property real displayID
    required property real introBuddyInset
    required property size pillSize

    NotchPillPresenter {
        id: pill
        state: root.state
    }

    Rectangle {
        anchors.fill: parent
        color: HomeStyle.notchInk
        radius: Math.min(height / 2, HomeStyle.markRadius)
    }

    Row {
        anchors.centerIn: parent
        spacing: HomeStyle.pillIconSpacing
        visible: pill.showsPill

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.pillIconSize
            height: HomeStyle.pillIconSize
            radius: HomeStyle.pillIconSize / 2
            color: pill.iconColor
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            color: HomeStyle.pillTextColor
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.pillTextSize
        }
    }
}
