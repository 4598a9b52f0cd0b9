import QtQuick
import Velkin.Home
import Velkin.SharedUI

// "Listening…" and five bars that stand as high as the microphone is loud.
Row {
    id: wave

    required property var bars
    required property color colour

    spacing: 10

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: HomeStyle.dock.listeningText
        color: HomeStyle.dock.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.dock.listeningSize
        font.weight: Font.DemiBold
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        height: HomeStyle.dock.waveHeight
        spacing: 3

        Repeater {
            model: wave.bars

            Rectangle {
                required property real modelData
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: modelData
                radius: width / 2
                color: wave.colour
            }
        }
    }
}
