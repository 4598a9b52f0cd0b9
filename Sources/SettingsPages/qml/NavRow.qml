import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A page's row in the sidebar: selected when the model shows the page,
// hovered while the pointer is on it; a click shows the page. A screen
// reader reads the rows as a choice among the pages, the shown one chosen.
SettingsChoice {
    id: row

    required property SettingsModel settings
    required property string page
    required property string title
    required property string symbol
    readonly property bool selected: settings.page === page
    readonly property bool hovered_: settings.hoveredPage === page

    width: 199
    height: 38
    accessibleName: title
    isSelected: selected
    onClicked: settings.page = page
    onHoveredChanged: {
        if (hovered)
            settings.hoveredPage = page
        else if (settings.hoveredPage === page)
            settings.hoveredPage = ""
    }

    background: Rectangle {
        radius: 8
        color: row.selected ? SettingsStyle.selectedRow : (row.hovered_ ? SettingsStyle.hoverRow : "transparent")
    }
    contentItem: Item {
        SymbolGlyph {
            x: 36 / 2 - width / 2
            width: 15
            height: 15
            anchors.verticalCenter: parent.verticalCenter
            name: row.symbol
            color: row.selected ? SettingsStyle.label : SettingsStyle.navText
            weight: 1.2
        }
        SettingsLabel {
            x: 36
            readsAlone: false
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            size: SettingsStyle.navTitleSize
            weight: row.selected ? Font.DemiBold : Font.Medium
            color: row.selected ? SettingsStyle.label : SettingsStyle.navText
        }
    }
}
