import QtQuick
import Velkin.SettingsPages

// The companion cursor's colour and whether it is docked.
PageFrame {
    id: page

    page: "cursor"

    SettingsSection {
        label: SettingsText.of("cursor.color")

        Item {
            width: swatches.width
            height: swatches.height

            Row {
                id: swatches
                spacing: 12.6

                Repeater {
                    model: page.settings.cursorColours

                    SelectableTile {
                        id: swatch

                        required property string hex
                        required property string name
                        required property color color
                        required property bool selected

                        width: 120
                        height: 120
                        isSelected: selected
                        accessibleName: name
                        onClicked: page.settings.selectColour(hex)

                        CursorTriangle {
                            anchors.fill: parent
                            color: swatch.color
                        }
                    }
                }
            }
            SettingAnchor {
                setting: "cursor-color"
                outset: 6
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("cursor.visibility")

        GroupCard {
            SettingsRow {
                title: SettingsText.of("cursor.dock.title")
                detail: SettingsText.of("cursor.dock.detail")
                setting: "dock-cursor"
                SettingsToggle {
                    clock: page.motionClock
                    isOn: page.settings.dockCursor
                    onClicked: page.settings.dockCursor = !page.settings.dockCursor
                }
            }
        }
    }
}
