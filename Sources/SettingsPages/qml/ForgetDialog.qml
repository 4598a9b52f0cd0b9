import QtQuick
import Velkin.SettingsPages

// The confirmation before forgetting everything, over the page while the
// model asks; Escape or "Cancel" closes it, "Forget" forgets.
Rectangle {
    id: dialog

    required property SettingsModel settings

    anchors.fill: parent
    visible: settings.isAskingToForget
    color: Qt.rgba(0, 0, 0, 0.5)
    z: 100

    onVisibleChanged: if (visible) forget.forceActiveFocus(Qt.TabFocusReason)

    // The dim ground takes the pointer, so nothing under it is pressed.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(340, parent.width - 40)
        height: box.implicitHeight + 40
        radius: 12
        color: SettingsStyle.card
        border.width: 1
        border.color: SettingsStyle.cardBorder

        Keys.onEscapePressed: dialog.settings.isAskingToForget = false

        Column {
            id: box
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 10

            SettingsLabel {
                width: parent.width
                text: SettingsText.of("general.forget.ask")
                size: SettingsStyle.cardTitleSize
                weight: Font.Bold
                wrapMode: Text.Wrap
            }
            SettingsLabel {
                width: parent.width
                text: SettingsText.of("general.forget.message")
                size: SettingsStyle.rowDetailSize
                color: SettingsStyle.rowDetail
                wrapMode: Text.Wrap
            }
            Row {
                anchors.right: parent.right
                spacing: 10

                WhiteCapsuleButton {
                    text: SettingsText.of("general.cancel")
                    onClicked: dialog.settings.isAskingToForget = false
                    Keys.onEscapePressed: dialog.settings.isAskingToForget = false
                }
                WhiteCapsuleButton {
                    id: forget
                    text: SettingsText.of("general.forget.confirm")
                    onClicked: dialog.settings.forgetEverything()
                    Keys.onEscapePressed: dialog.settings.isAskingToForget = false
                }
            }
        }
    }
}
