import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The glass circle with a tick that marks a chosen tile.
Item {
    implicitWidth: 19
    implicitHeight: 19

    GlassFill {
        anchors.fill: parent
        drawsEnabled: true
    }
    SymbolGlyph {
        anchors.centerIn: parent
        width: 11
        height: 11
        name: "checkmark.narrow"
        weight: 1.8
        color: SettingsStyle.blueLabel
    }
}
