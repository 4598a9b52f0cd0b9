import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One key cap of a shortcut.
Rectangle {
    id: cap

    required property string label

    implicitWidth: text.implicitWidth + 2 * HomeStyle.chat.keycapPadding
    implicitHeight: HomeStyle.chat.keycapHeight
    radius: HomeStyle.chat.keycapRadius
    color: HomeStyle.chat.keycapInk
    border.width: 1
    border.color: HomeStyle.chat.keycapBorderInk

    Text {
        id: text
        anchors.centerIn: parent
        text: cap.label
        color: HomeStyle.textInk
        font.family: HomeStyle.chat.monoFontFamily
        font.pixelSize: HomeStyle.chat.keycapTextSize
    }
}
