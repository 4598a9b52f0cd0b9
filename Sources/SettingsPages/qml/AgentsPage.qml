import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// Where agents work, how freely they act and announce themselves, legacy
// agents, and what they can reach.
PageFrame {
    id: page

    page: "agents"

    component ToggleRow: SettingsRow {
        id: toggleRow

        property alias isOn: toggle.isOn
        property alias clock: toggle.clock
        signal flipped

        SettingsToggle {
            id: toggle
            clock: null
            onClicked: toggleRow.flipped()
        }
    }

    SettingsSection {
        label: SettingsText.of("agents.workspace")

        GroupCard {
            ActionRow {
                title: SettingsText.of("agents.folder.title")
                detail: page.settings.agentFolderProblem.length > 0 ? page.settings.agentFolderProblem
                                                                    : SettingsText.of("agents.folder.detail")
                onClicked: page.settings.chooseAgentFolder()
                setting: "agent-folder"

                Row {
                    spacing: 6

                    SettingsLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.settings.agentFolderLabel
                        size: SettingsStyle.buttonTextSize
                        weight: Font.Medium
                        color: SettingsStyle.rowDetail
                    }
                    SymbolGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        name: "chevron.right"
                        weight: 1.6
                        color: SettingsStyle.rowDetail
                    }
                }
            }
            RowDivider { visible: !page.settings.usesDefaultAgentFolder }
            ActionRow {
                visible: !page.settings.usesDefaultAgentFolder
                title: SettingsText.of("agents.useDefault")
                onClicked: page.settings.useDefaultAgentFolder()
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("agents.autonomy")

        GroupCard {
            ToggleRow {
                clock: page.motionClock
                title: SettingsText.of("agents.computerUse.title")
                detail: SettingsText.of("agents.computerUse.detail")
                isOn: page.settings.agentAlwaysAllowComputerUse
                onFlipped: page.settings.agentAlwaysAllowComputerUse = !page.settings.agentAlwaysAllowComputerUse
                setting: "always-allow-computer-use"
            }
            RowDivider {}
            ToggleRow {
                clock: page.motionClock
                title: SettingsText.of("agents.suggest.title")
                detail: SettingsText.of("agents.suggest.detail")
                isOn: page.settings.agentSuggestTasks
                onFlipped: page.settings.agentSuggestTasks = !page.settings.agentSuggestTasks
                setting: "suggest-tasks"
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("agents.announce")
        caption: SettingsText.of("agents.announce.caption")

        GroupCard {
            ToggleRow {
                clock: page.motionClock
                title: SettingsText.of("agents.speak.title")
                detail: SettingsText.of("agents.speak.detail")
                isOn: page.settings.agentSpeakOnStartFinish
                onFlipped: page.settings.agentSpeakOnStartFinish = !page.settings.agentSpeakOnStartFinish
                setting: "announce-wozzles"
            }
            RowDivider {}
            ToggleRow {
                clock: page.motionClock
                title: SettingsText.of("agents.beside.title")
                detail: SettingsText.of("agents.beside.detail")
                isOn: page.settings.agentShowUpdatesBesideCursor
                onFlipped: page.settings.agentShowUpdatesBesideCursor = !page.settings.agentShowUpdatesBesideCursor
                setting: "updates-beside-cursor"
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("agents.legacy")
        caption: SettingsText.of("agents.legacy.caption")

        GroupCard {
            ToggleRow {
                clock: page.motionClock
                title: SettingsText.of("agents.legacy.title")
                detail: SettingsText.of("agents.legacy.detail")
                isOn: page.settings.showsLegacyAgents
                onFlipped: page.settings.showsLegacyAgents = !page.settings.showsLegacyAgents
                setting: "legacy-agents"
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("agents.reach")
        caption: SettingsText.of("agents.reach.caption")

        GroupCard {
            ActionRow {
                title: SettingsText.of("agents.files.title")
                detail: SettingsText.of("agents.files.detail")
                symbol: "folder.fill"
                symbolColor: SettingsStyle.rowDetail
                onClicked: page.settings.openFilesAndFoldersPane()
                setting: "files-and-folders"

                Rectangle {
                    width: badge.implicitWidth + 16
                    height: 20
                    radius: height / 2
                    color: SettingsStyle.field

                    SettingsLabel {
                        id: badge
                        anchors.centerIn: parent
                        text: SettingsText.of("agents.files.badge")
                        size: SettingsStyle.pageSectionLabelSize
                        weight: Font.Bold
                        font.letterSpacing: 1
                        color: SettingsStyle.rowDetail
                    }
                }
            }
        }
    }
}
