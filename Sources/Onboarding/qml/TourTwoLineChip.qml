import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The wider chip of two lines: a grey placeholder that warms to peach as its
// text fades in.
Item {
    id: chip

    required property string text
    property real warmth: 1

    width: 315
    height: 51 + background.notch

    TourChip {
        id: background
        anchors.fill: parent
        twoLine: true
        warmth: chip.warmth
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: background.notch + (51 - height) / 2
        spacing: 8
        opacity: chip.warmth

        TourSymbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 12
            symbol: TourSymbol.Waveform
            color: TourStyle.chipText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 266
            text: chip.text
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(fontInfo.pixelSize * 1.2) + 1
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.wideChipTextSize
            font.weight: Font.DemiBold
            color: TourStyle.chipText
        }
    }
}
