import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// The greeting's and a quip's caption: one line on a glowing pill.
GlowPill {
    id: caption

    property string text

    radius: OverlayStyle.greetingRadius
    horizontalPadding: OverlayStyle.greetingHorizontalPadding
    verticalPadding: OverlayStyle.greetingVerticalPadding

    Text {
        text: caption.text
        color: OverlayStyle.greetingTextColor
        font.family: SharedStyle.fontFamily
        font.pixelSize: OverlayStyle.greetingTextSize
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }
}
