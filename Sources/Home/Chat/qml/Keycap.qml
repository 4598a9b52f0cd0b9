import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One key cap of a shortcut.
Rectangle {
    id: cap

    required property string label

    implicitWidth: text.implicitWidth + 2 * HomeStyle.keycapPadding
    implicitHeight: HomeStyle.keycapHeight
    radius: HomeStyle.keycapRadius
    color: HomeStyle.keycapInk
    border.width: 1
    border.color: HomeStyle.keycapBorderInk

    Text {
        id: text
        anchors.centerIn: parent
        text: cap.label
        color: HomeStyle.textInk
        font.family: HomeStyle.monoFontFamily
        font.pixelSize: HomeStyle.keycapTextSize
    }
}
