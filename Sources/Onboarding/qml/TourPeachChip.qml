import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A one-line peach chip quoting what to say, its notch above the body: the
// item is the body's `bodyHeight` plus the notch. The body widens beyond
// `bodyWidth` where the pinned font needs more room for the words.
Item {
    id: chip

    required property string text
    property real bodyWidth: 212
    property real bodyHeight: 36

    width: Math.max(bodyWidth, content.implicitWidth + 32)
    height: bodyHeight + background.notch

    TourChip {
        id: background
        anchors.fill: parent
    }

    Row {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        y: background.notch + (chip.bodyHeight - height) / 2
        spacing: 8

        TourSymbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 12
            symbol: TourSymbol.Waveform
            color: TourStyle.chipText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.chipTextSize
            font.weight: Font.DemiBold
            color: TourStyle.chipText
        }
    }
}
