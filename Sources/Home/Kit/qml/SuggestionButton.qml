import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The capsule button of the suggestion surfaces, the notices and the morning
// greeting: its label centred on the glass capsule when primary, else on a
// light grey one. `looksEnabled` only chooses the look. `glyph` names a
// symbol drawn before the text.
AccessibleButton {
    id: control

    property bool isPrimary: true
    property bool looksEnabled: true
    property string glyph

    implicitHeight: HomeStyle.suggestionButtonHeight
    opacity: !looksEnabled ? HomeStyle.disabledOpacity : pressed ? HomeStyle.pressedOpacity : 1
    containmentMask: capsule

    background: Item {
        id: capsule

        function contains(point) {
            const r = height / 2
            const x = Math.min(Math.max(point.x, r), width - r)
            return (point.x - x) * (point.x - x) + (point.y - r) * (point.y - r) <= r * r
        }

        GlassFill {
            anchors.fill: parent
            visible: control.isPrimary
        }

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            visible: !control.isPrimary
            radius: height / 2
            color: HomeStyle.notchInk
            opacity: HomeStyle.buttonShadowOpacity
        }

        Rectangle {
            anchors.fill: parent
            visible: !control.isPrimary
            radius: height / 2
            border.color: HomeStyle.secondaryBorder
            gradient: Gradient {
                GradientStop { position: 0; color: HomeStyle.secondaryTop }
                GradientStop { position: 1; color: HomeStyle.secondaryBottom }
            }
        }
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: HomeStyle.labelSpacing

            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.glyph.length > 0
                width: HomeStyle.helloGlyphSize
                height: width
                name: control.glyph
                color: HomeStyle.suggestionLabelInk
                weight: HomeStyle.boldGlyph
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                color: HomeStyle.suggestionLabelInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.suggestionLabelSize
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
            }
        }
    }
}
