import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// A glyph that works as a button, without chrome: its whole frame takes
// clicks, and the pointer over it shows the tooltip.
Item {
    id: button

    property string symbol
    property string tooltip
    property double glyphSize
    property color ink
    signal clicked

    SymbolGlyph {
        anchors.centerIn: parent
        width: button.glyphSize
        height: width
        name: button.symbol
        color: button.ink
    }

    AccessibleButton {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        text: button.tooltip
        onClicked: button.clicked()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    ToolTip.visible: pointer.hovered
    ToolTip.text: button.tooltip
}
