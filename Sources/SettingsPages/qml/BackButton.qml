import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// "Back": leaves the settings through the model's back action.
SettingsButton {
    id: button

    required property SettingsModel settings

    width: 61
    height: 29
    focusRadius: height / 2
    text: SettingsText.of("sidebar.back")
    onClicked: settings.back()

    background: Rectangle {
        radius: height / 2
        color: SettingsStyle.back
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 4
            opacity: 0.85

            SymbolGlyph {
                width: 11
                height: 11
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.left"
                weight: 1.6
            }
            SettingsLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: SettingsText.of("sidebar.back")
                readsAlone: false
                size: SettingsStyle.backTextSize
                weight: Font.Medium
            }
        }
    }
}
