import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A small capsule of the quick peek with a label between optional glyphs:
// the Apps chip and the "Expand Home" button.
Rectangle {
    id: chip

    required property string text
    property string leadingGlyph
    property string trailingGlyph
    property bool bold: false

    implicitWidth: row.implicitWidth + 2 * HomeStyle.notch.chipInset
    implicitHeight: HomeStyle.notch.chipHeight
    radius: height / 2
    color: HomeStyle.notch.chipFill

    Row {
        id: row
        anchors.centerIn: parent
        spacing: HomeStyle.notch.chipSpacing

        SymbolGlyph {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.leadingGlyph.length > 0
            width: HomeStyle.smallGlyphSize
            height: width
            name: chip.leadingGlyph
            color: HomeStyle.notch.chipInk
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: HomeStyle.notch.chipInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.chipTextSize
            font.weight: chip.bold ? Font.DemiBold : Font.Medium
            textFormat: Text.PlainText
        }

        SymbolGlyph {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.trailingGlyph.length > 0
            width: HomeStyle.smallGlyphSize
            height: width
            name: chip.trailingGlyph
            color: HomeStyle.notch.chipInk
            weight: HomeStyle.semiboldGlyph
        }
    }
}
