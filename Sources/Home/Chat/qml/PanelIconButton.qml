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

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    ToolTip.visible: pointer.containsMouse
    ToolTip.text: button.tooltip

    Accessible.role: Accessible.Button
    Accessible.name: button.tooltip
    Accessible.onPressAction: button.clicked()
}
