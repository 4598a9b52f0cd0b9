import QtQuick
import Velkin.Home
import Velkin.SharedUI

// How many agents have news, on a small blue capsule. When the count
// changes the old digits roll up and out while the new ones roll in from
// below: `roll` runs from 0 (the old count) to 1 (the new one).
Item {
    id: badge

    required property string text
    property string previousText
    property real roll: 1
    property string label

    implicitWidth: Math.max(HomeStyle.notch.badgeHeight, digits.implicitWidth + 2 * HomeStyle.notch.badgePadding)
    implicitHeight: HomeStyle.notch.badgeHeight
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    BadgeCapsule {
        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        clip: badge.roll < 1

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -badge.roll * badge.height
            visible: badge.roll < 1
            opacity: 1 - badge.roll
            text: badge.previousText
            color: HomeStyle.textInk
            font: digits.font
            textFormat: Text.PlainText
        }

        Text {
            id: digits
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: (1 - badge.roll) * badge.height
            opacity: badge.roll
            text: badge.text
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.badgeTextSize
            font.weight: Font.Bold
            textFormat: Text.PlainText
        }
    }
}
