import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The glass capsule button of the cards, its label centred in a fixed size.
SettingsButton {
    id: control

    property bool looksEnabled: enabled

    implicitWidth: 81
    implicitHeight: 29.5
    focusRadius: height / 2
    opacity: !looksEnabled ? 0.5 : (pressed ? 0.85 : 1)

    background: GlassFill {
        drawsEnabled: true
    }
    contentItem: SettingsLabel {
        readsAlone: false
        text: control.text
        size: SettingsStyle.buttonTextSize
        weight: Font.DemiBold
        color: SettingsStyle.blueLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
