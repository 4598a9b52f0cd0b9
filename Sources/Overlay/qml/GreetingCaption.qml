import QtQuick
import Velkin.Overlay

// The greeting's and a quip's caption: one line on a glowing pill.
Item {
    id: caption

    property string text
    property color color

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 7
    width: implicitWidth
    height: implicitHeight

    GlowRect {
        anchors.fill: parent
        anchors.margins: -glowRadius
        color: caption.color
        radius: 7
        glowRadius: 6
        glowOpacity: 0.5
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: caption.text
        color: Qt.rgba(1, 1, 247 / 255, 1)
        font.family: OverlayStyle.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }
}
