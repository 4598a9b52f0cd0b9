import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A label on a capsule of `fill`, dimmed while pressed.
Rectangle {
    id: button

    required property string text
    property color labelColor: HomeStyle.textInk
    // Left and right of the label.
    property real inset: HomeStyle.capsuleButtonPadding
    property real textSize: HomeStyle.capsuleButtonTextSize

    signal clicked()

    implicitWidth: label.implicitWidth + 2 * button.inset
    implicitHeight: HomeStyle.capsuleButtonHeight
    radius: height / 2
    opacity: pointer.pressed ? HomeStyle.pressedOpacity : 1

    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: button.labelColor
        font.family: SharedStyle.fontFamily
        font.pixelSize: button.textSize
        font.weight: Font.DemiBold
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
