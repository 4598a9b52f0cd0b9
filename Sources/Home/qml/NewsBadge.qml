import QtQuick
import Velkin.Home
import Velkin.SharedUI

// How many agents have news, on a small blue capsule.
Item {
    id: badge

    required property string text
    property string label

    implicitWidth: Math.max(HomeStyle.badgeHeight, digits.implicitWidth + 2 * HomeStyle.badgePadding)
    implicitHeight: HomeStyle.badgeHeight
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    BadgeCapsule {
        anchors.fill: parent
    }

    Text {
        id: digits
        anchors.centerIn: parent
        text: badge.text
        color: HomeStyle.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.badgeTextSize
        font.weight: Font.Bold
        textFormat: Text.PlainText
    }
}
