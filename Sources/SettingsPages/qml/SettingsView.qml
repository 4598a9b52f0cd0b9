import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The settings: the sidebar of pages and, beside it, the page the model
// names, laid out for the size it is given. A new page replaces the old one
// at once.
Item {
    id: view

    required property SettingsModel settings
    required property FrameClock clock
    // The setting a still picture's page brings into sight; none shows the
    // page from its top.
    property string stillShows: ""

    ScreenReaderNote {
        id: note
    }
    Connections {
        target: view.settings
        function onNoted(words) {
            note.say(words)
        }
    }

    // The keyboard to the shown page's row in the sidebar.
    function takeKeyboard() {
        sidebar.focusShownPage()
    }

    SettingsSidebar {
        id: sidebar
        settings: view.settings
        width: SettingsStyle.sidebarWidth
        height: view.height
    }

    Rectangle {
        x: sidebar.width
        width: Math.max(view.width - sidebar.width, 0)
        height: view.height
        color: SettingsStyle.content

        Loader {
            id: shown
            anchors.fill: parent
            sourceComponent: {
                switch (view.settings.page) {
                case "voice": return voicePage
                case "microphone": return microphonePage
                case "dictation": return dictationPage
                case "shortcuts": return shortcutsPage
                case "cursor": return cursorPage
                case "agents": return agentsPage
                case "integrations": return integrationsPage
                default: return generalPage
                }
            }
        }
        Binding {
            target: shown.item
            property: "stillShows"
            value: view.stillShows
            when: shown.item !== null
        }
    }

    Component { id: generalPage; GeneralPage { settings: view.settings; clock: view.clock } }
    Component { id: voicePage; VoicePage { settings: view.settings; clock: view.clock } }
    Component { id: microphonePage; MicrophonePage { settings: view.settings; clock: view.clock } }
    Component { id: dictationPage; DictationPage { settings: view.settings; clock: view.clock } }
    Component { id: shortcutsPage; ShortcutsPage { settings: view.settings; clock: view.clock } }
    Component { id: cursorPage; CursorPage { settings: view.settings; clock: view.clock } }
    Component { id: agentsPage; AgentsPage { settings: view.settings; clock: view.clock } }
    Component { id: integrationsPage; IntegrationsPage { settings: view.settings; clock: view.clock } }
}
