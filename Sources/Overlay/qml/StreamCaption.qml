import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// A caption that builds up word by word: one line of words, each at its own
// opacity, on a glowing pill.
GlowPill {
    id: caption

    property var words: []
    property var wordOpacities: []

    radius: OverlayStyle.captionRadius
    horizontalPadding: OverlayStyle.captionHorizontalPadding
    verticalPadding: OverlayStyle.captionVerticalPadding

    Row {
        Repeater {
            model: caption.words

            Text {
                required property string modelData
                required property int index
                text: index === 0 ? modelData : " " + modelData
                color: OverlayStyle.textColor
                opacity: caption.wordOpacities[index] ?? 1
                font.family: SharedStyle.fontFamily
                font.pixelSize: OverlayStyle.captionTextSize
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
            }
        }
    }
}
