import QtQuick
import Velkin.Overlay

// A caption that builds up word by word: one line of words, each at its own
// opacity, on a glowing pill.
Item {
    id: caption

    property var words: []
    property var wordOpacities: []
    property color color

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 7
    width: implicitWidth
    height: implicitHeight

    GlowRect {
        anchors.fill: parent
        anchors.margins: -glowRadius
        color: caption.color
        radius: 6
        glowRadius: 6
        glowOpacity: 0.5
    }

    Row {
        id: row
        anchors.centerIn: parent

        Repeater {
            model: caption.words

            Text {
                required property string modelData
                required property int index
                text: index === 0 ? modelData : " " + modelData
                color: "white"
                opacity: caption.wordOpacities[index] ?? 1
                font.family: OverlayStyle.fontFamily
                // Pixel sizes are whole: 12.5 rounds up.
                font.pixelSize: 13
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
            }
        }
    }
}
