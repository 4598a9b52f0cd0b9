import QtQuick
import Velkin.SettingsPages

// The four shortcuts in two cards, and the reset to the standard keys.
PageFrame {
    id: page

    page: "shortcuts"

    Repeater {
        model: [
            { label: "shortcuts.talk", setting: "talk-shortcut", first: 0 },
            { label: "shortcuts.dictation", setting: "dictation-shortcut", first: 2 }
        ]

        SettingsSection {
            id: section

            required property var modelData

            label: SettingsText.of(modelData.label)

            GroupCard {
                setting: section.modelData.setting

                Repeater {
                    model: page.settings.shortcuts

                    Column {
                        id: entry

                        required property int index
                        required property string action
                        required property string title
                        required property string detail
                        required property var caps
                        required property string capsText
                        required property bool recording
                        required property string notice
                        required property int shakes

                        visible: index >= section.modelData.first && index < section.modelData.first + 2
                        width: parent.width

                        RowDivider { visible: entry.index > section.modelData.first }
                        ShortcutRow {
                            settings: page.settings
                            shortcut: entry.action
                            title: entry.title
                            description: entry.detail
                            caps: entry.caps
                            capsText: entry.capsText
                            recording: entry.recording
                            notice: entry.notice
                            transform: Translate { x: shake.offset }

                            ShakeOffset {
                                id: shake
                                clock: page.motionClock
                                count: entry.shakes
                            }
                        }
                    }
                }
            }
        }
    }

    GroupCard {
        SettingsButton {
            width: parent.width
            height: 37.5
            focusRadius: 12
            text: SettingsText.of("shortcuts.reset")
            onClicked: page.settings.resetShortcuts()

            contentItem: SettingsLabel {
                readsAlone: false
                leftPadding: 14
                rightPadding: 14
                verticalAlignment: Text.AlignVCenter
                text: SettingsText.of("shortcuts.reset")
                size: SettingsStyle.rowTitleSize
                weight: Font.Medium
            }
        }
    }
}
