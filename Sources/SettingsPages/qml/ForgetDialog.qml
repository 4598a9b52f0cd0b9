import QtQuick
import Velkin.SettingsPages

// The confirmation before forgetting everything, over the page while the
// model asks; Escape or "Cancel" closes it, "Forget" forgets. It holds the
// keyboard while it shows, starting on "Cancel", so that Return or Space
// pressed at once forgets nothing.
Rectangle {
    id: dialog

    required property SettingsModel settings

    anchors.fill: parent
    visible: settings.isAskingToForget
    color: Qt.rgba(0, 0, 0, 0.5)
    z: 100

    // The dim ground takes the pointer, so nothing under it is pressed.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(340, parent.width - 40)
        height: texts.implicitHeight + 40
        radius: 12
        color: SettingsStyle.card
        border.width: 1
        border.color: SettingsStyle.cardBorder

        Keys.onEscapePressed: dialog.settings.isAskingToForget = false

        KeyboardFence {
            area: box
        }
        Column {
            id: texts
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
                }
                WhiteCapsuleButton {
                    text: SettingsText.of("general.forget.confirm")
                    onClicked: dialog.settings.forgetEverything()
                }
            }
        }
    }
}
