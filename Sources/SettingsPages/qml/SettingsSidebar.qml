import QtQuick
import Velkin.SettingsPages

// The sidebar: back button, title, account card, the page rows in their
// three groups and the version footer, each at its fixed place; only the
// background, the hairline and the footer follow the height.
Rectangle {
    id: sidebar

    required property SettingsModel settings
    // The title, which names the group of the page rows.
    readonly property Item choicesLabel: sidebarTitle

    color: SettingsStyle.sidebar

    Rectangle {
        x: parent.width - 1
        width: 1
        height: parent.height
        color: SettingsStyle.hairline
    }

    BackButton {
        x: 14.5
        y: 31.5
        settings: sidebar.settings
    }
    SettingsLabel {
        id: sidebarTitle
        x: 94
        height: 29
        y: 31.5
        verticalAlignment: Text.AlignVCenter
        text: SettingsText.of("sidebar.title")
        size: SettingsStyle.sidebarTitleSize
        weight: Font.Bold
    }
    AccountCard {
        x: 14.5
        y: 92
        settings: sidebar.settings
    }

    // The keyboard to the row of the page shown, as the window opens with
    // no control holding it.
    function focusShownPage() {
        for (let at = 0; at < pageRows.count; ++at) {
            const entry = pageRows.itemAt(at)
            if (entry && entry.key === sidebar.settings.page) {
                entry.row.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    Repeater {
        id: pageRows
        model: sidebar.settings.pages

        Item {
            id: entry
            readonly property alias row: navRow

            required property int index
            required property string key
            required property string title
            required property string symbol
            required property string sectionLabel
            // General alone at the top; then the product group from 246.5
            // and the work group from 484, rows 41 apart.
            readonly property real centreY: index === 0 ? 174
                : (index >= 6 ? 484 + 41 * (index - 6) : 246.5 + 41 * (index - 1))
            readonly property bool firstOfGroup: index === 1 || index === 6

            SidebarHeader {
                visible: entry.firstOfGroup
                text: entry.sectionLabel
                centreY: entry.index === 1 ? 214 : 451.5
            }
            NavRow {
                id: navRow
                x: 14.5
                y: entry.centreY - height / 2
                settings: sidebar.settings
                page: entry.key
                title: entry.title
                symbol: entry.symbol
            }
        }
    }

    SettingsLabel {
        x: 24
        y: parent.height - 20 - height / 2
        text: sidebar.settings.footer
        size: SettingsStyle.footerSize
        color: SettingsStyle.footer
    }
}
