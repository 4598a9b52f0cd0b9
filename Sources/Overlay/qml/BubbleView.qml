import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// A short text on a glowing pill of the companion's colour, as wide as its
// line and wrapping at `maxWidth`.
GlowPill {
    id: bubble

    property string text
    property real maxWidth

    radius: OverlayStyle.bubbleRadius
    horizontalPadding: OverlayStyle.bubbleHorizontalPadding
    verticalPadding: OverlayStyle.bubbleVerticalPadding

    Text {
        width: Math.min(implicitWidth, bubble.maxWidth - 2 * bubble.horizontalPadding)
        text: bubble.text
        color: OverlayStyle.textColor
        font.family: SharedStyle.fontFamily
        font.pixelSize: OverlayStyle.bubbleTextSize
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: OverlayStyle.bubbleMaxLines
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
