import QtQuick
import Velkin.SettingsPages

// The account card: the monogram and the account's label; a click asks for
// the account menu.
SettingsButton {
    id: card

    required property SettingsModel settings

    width: 199
    height: 47.5
    focusRadius: 10
    accessibleName: settings.accountLabel
    onClicked: settings.accountCardClicked()

    background: Rectangle {
        radius: 10
        color: SettingsStyle.account
    }
    contentItem: Item {
        Rectangle {
            id: monogram
            x: 9
            width: 31.5
            height: 31.5
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: SettingsStyle.monogram

            SettingsLabel {
                anchors.centerIn: parent
                text: card.settings.accountMonogram
                size: SettingsStyle.monogramSize
                weight: Font.DemiBold
            }
        }
        SettingsLabel {
            x: monogram.x + monogram.width + 11
            width: parent.width - x - 9
            anchors.verticalCenter: parent.verticalCenter
            text: card.settings.accountLabel
            size: SettingsStyle.accountLabelSize
            weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
