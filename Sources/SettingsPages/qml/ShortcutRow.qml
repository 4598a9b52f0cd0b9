import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// One shortcut: its keys as caps, or the listening pill while it records,
// and the button that starts or cancels recording. A notice stands in for
// the detail line. A screen reader reads the caps or the pill as text and
// the button with the shortcut it changes.
SettingsRow {
    id: row

    required property SettingsModel settings
    required property string shortcut
    required property string description
    required property var caps
    required property string capsText
    required property bool recording
    required property string notice

    detail: notice.length > 0 ? notice : description

    Row {
        spacing: 12

        Item {
            visible: row.recording
            width: listening.implicitWidth + 24
            height: 21
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: listening.text

            GlassFill {
                anchors.fill: parent
                drawsEnabled: true
            }
            SettingsLabel {
                id: listening
                anchors.centerIn: parent
                text: SettingsText.of("shortcuts.listening")
                size: SettingsStyle.pillTextSize
                weight: Font.DemiBold
                color: SettingsStyle.blueLabel
            }
        }
        KeyCaps {
            visible: !row.recording
            caps: row.caps
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: row.capsText
        }
        // Change and Cancel are two buttons, the keyboard moved from one to
        // the other, so that a screen reader presents the one that came.
        RenewedControl {
            anchors.verticalCenter: parent.verticalCenter
            words: row.recording ? SettingsText.of("shortcuts.cancel") : SettingsText.of("shortcuts.change")
            control: WhiteCapsuleButton {
                capsuleHeight: 23.5
                fontSize: SettingsStyle.smallButtonTextSize
                sidePadding: 11
                text: row.recording ? SettingsText.of("shortcuts.cancel") : SettingsText.of("shortcuts.change")
                accessibleName: SettingsText.labelFor(text, row.title)
                onClicked: row.recording ? row.settings.cancelRecording() : row.settings.startRecording(row.shortcut)
            }
        }
    }
}
