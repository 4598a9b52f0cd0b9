import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A label on a capsule of `fill`, dimmed while pressed.
Rectangle {
    id: button

    required property string text
    property color labelColor: HomeStyle.textInk

    signal clicked()

    implicitWidth: label.implicitWidth + 2 * HomeStyle.capsuleButtonPadding
    implicitHeight: HomeStyle.capsuleButtonHeight
    radius: height / 2
    opacity: pointer.pressed ? HomeStyle.pressedOpacity : 1

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: button.labelColor
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.capsuleButtonTextSize
        font.weight: Font.DemiBold
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
