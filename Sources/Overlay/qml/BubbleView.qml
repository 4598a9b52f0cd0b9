import QtQuick
import Velkin.Overlay

// A short text on a glowing pill of the companion's colour, as wide as its
// line and wrapping at `maxWidth`.
Item {
    id: bubble

    property string text
    property color color
    property real maxWidth

    readonly property real horizontalPadding: 8
    readonly property real verticalPadding: 4

    implicitWidth: label.width + 2 * horizontalPadding
    implicitHeight: label.height + 2 * verticalPadding
    width: implicitWidth
    height: implicitHeight

    GlowRect {
        anchors.fill: parent
        anchors.margins: -glowRadius
        color: bubble.color
        radius: 6
        glowRadius: 6
        glowOpacity: 0.5
    }

    Text {
        id: label
        x: bubble.horizontalPadding
        y: bubble.verticalPadding
        width: Math.min(implicitWidth, bubble.maxWidth - 2 * bubble.horizontalPadding)
        text: bubble.text
        color: "white"
        font.family: OverlayStyle.fontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: OverlayStyle.bubbleMaxLines
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
