import QtQuick
import Velkin.SettingsPages

// The buttons at the foot of a card: an optional red text button on the
// leading side, then Cancel and the glass confirm button.
Item {
    id: buttons

    property bool showsRemove: false
    property string removeText
    property string confirmText
    property bool canConfirm: true
    signal removed
    signal cancelled
    signal confirmed

    width: parent ? parent.width : 0
    height: 29.5 + 4

    SettingsButton {
        visible: buttons.showsRemove
        y: 4
        height: 29.5
        implicitWidth: removeLabel.implicitWidth
        onClicked: buttons.removed()

        contentItem: SettingsLabel {
            id: removeLabel
            readsAlone: false
            text: buttons.removeText
            size: SettingsStyle.buttonTextSize
            weight: Font.DemiBold
            color: SettingsStyle.danger
            verticalAlignment: Text.AlignVCenter
        }
    }
    Row {
        x: parent.width - width
        y: 4
        spacing: 9

        WhiteCapsuleButton {
            text: SettingsText.of("card.cancel")
            onClicked: buttons.cancelled()
        }
        BlueCapsuleButton {
            text: buttons.confirmText
            enabled: buttons.canConfirm
            onClicked: buttons.confirmed()
        }
    }
}
