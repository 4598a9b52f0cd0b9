import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A label, after a symbol when one is named, on a capsule of `fill`, dimmed
// while pressed.
Rectangle {
    id: button

    required property string text
    property color labelColor: HomeStyle.textInk
    // Left and right of the label.
    property real inset: HomeStyle.capsuleButtonPadding
    property real textSize: HomeStyle.capsuleButtonTextSize
    // A `SymbolGlyph` name, drawn as high as the label's type.
    property string symbol: ""
    property real symbolSpacing: 0

    signal clicked()

    implicitWidth: content.implicitWidth + 2 * button.inset
    implicitHeight: HomeStyle.capsuleButtonHeight
    radius: height / 2
    opacity: pointer.pressed ? HomeStyle.capsulePressedOpacity : 1
    // Its keyboard's focus: the first button of a card that opens takes it.
    readonly property alias control: pointer
    // Where Tab and Shift+Tab go from it, for a card that keeps the keyboard
    // among its own buttons; the window's order when none.
    property Item nextControl: null
    // The question it answers, read with it.
    property alias accessibleLabel: pointer.accessibleLabel

    Row {
        id: content
        anchors.centerIn: parent
        spacing: button.symbolSpacing

        SymbolGlyph {
            visible: button.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: button.textSize
            height: width
            name: button.symbol
            color: button.labelColor
            weight: HomeStyle.semiboldGlyph
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.labelColor
            font.family: SharedStyle.fontFamily
            font.pixelSize: button.textSize
            font.weight: Font.DemiBold
        }
    }
    AccessibleButton {
        id: pointer
        anchors.fill: parent
        text: button.text
        KeyNavigation.tab: button.nextControl
        KeyNavigation.backtab: button.nextControl
        onClicked: button.clicked()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
