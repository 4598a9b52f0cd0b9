import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The apps agents can reach: the search, custom connectors, the connected
// apps and the whole catalogue, with the custom connector or Obsidian card
// over the page while one is open.
Item {
    id: root

    required property SettingsModel settings
    required property FrameClock clock
    property alias stillShows: page.stillShows

    Component.onCompleted: settings.refreshIntegrationsPage()

    PageFrame {
        id: page

        anchors.fill: parent
        settings: root.settings
        clock: root.clock
        page: "integrations"

        Row {
            width: parent.width
            spacing: 9

            SearchField {
                width: parent.width - add.width - 9
                anchors.verticalCenter: parent.verticalCenter
                placeholder: SettingsText.of("integrations.search")
                text: root.settings.integrationQuery
                drawsStatically: root.settings.drawsStatically
                onEdited: text => root.settings.integrationQuery = text
            }
            WhiteCapsuleButton {
                id: add
                anchors.verticalCenter: parent.verticalCenter
                text: SettingsText.of("integrations.add")
                enabled: root.settings.canAddCustomConnector
                onClicked: root.settings.openAddCustomConnector()
            }
        }
        Item {
            width: parent.width
            height: root.settings.integrationCaption.length > 0 ? captionText.implicitHeight + 24 : 16

            SettingsLabel {
                id: captionText
                visible: root.settings.integrationCaption.length > 0
                y: 8
                width: parent.width
                leftPadding: 4
                rightPadding: 4
                text: root.settings.integrationCaption
                size: SettingsStyle.rowDetailSize
                color: SettingsStyle.rowDetail
                wrapMode: Text.Wrap
            }
        }

        SettingsSection {
            visible: customRows.count > 0
            label: SettingsText.of("integrations.custom")

            GroupCard {
                Repeater {
                    id: customRows
                    model: root.settings.customConnectors

                    Column {
                        id: custom

                        required property int index
                        required property string connectorId
                        required property string name
                        required property string detail
                        required property bool isCommand
                        required property string failure
                        required property string status
                        required property string dot
                        required property string button
                        required property bool buttonIsBlue
                        required property bool enabled
                        required property string secondary

                        width: parent.width

                        RowDivider { visible: custom.index > 0; inset: 52 }
                        IntegrationRow {
                            settings: root.settings
                            hoverKey: "custom:" + custom.connectorId
                            title: custom.name
                            detail: custom.detail
                            detailOnOneLine: true
                            tooltip: custom.failure

                            Rectangle {
                                anchors.fill: parent
                                radius: 6
                                color: SettingsStyle.chip

                                SymbolGlyph {
                                    anchors.centerIn: parent
                                    width: 15
                                    height: 15
                                    name: custom.isCommand ? "terminal.prompt" : "link"
                                    weight: 1.2
                                    color: SettingsStyle.rowDetail
                                }
                            }
                            trailing: ConnectorTrailing {
                                subject: custom.name
                                status: custom.status
                                dot: custom.dot
                                button: custom.button
                                buttonIsBlue: custom.buttonIsBlue
                                buttonEnabled: custom.enabled
                                secondary: custom.secondary
                                onPressed: root.settings.pressCustomConnector(custom.connectorId)
                                onSecondaryPressed: root.settings.pressCustomConnectorSecondary(custom.connectorId)
                            }
                        }
                    }
                }
            }
        }

        SettingsSection {
            visible: connectedRows.count > 0
            label: SettingsText.of("integrations.connected")

            ConnectorList {
                id: connectedRows
                settings: root.settings
                group: "connected"
                rows: root.settings.connectedConnectors
            }
        }

        SettingsSection {
            label: SettingsText.of("integrations.available")

            ConnectorList {
                id: availableRows
                visible: count > 0
                settings: root.settings
                group: "available"
                rows: root.settings.connectors
                setting: "integrations"
            }
            SettingsLabel {
                visible: availableRows.count === 0
                leftPadding: 4
                rightPadding: 4
                width: parent.width
                text: SettingsText.noIntegrationsMatch(root.settings.integrationQuery)
                size: SettingsStyle.chipTextSize
                color: SettingsStyle.rowDetail
                wrapMode: Text.Wrap
            }
        }
    }

    // An open card dims the page; a click on the dimmed page does nothing.
    Rectangle {
        anchors.fill: parent
        visible: root.settings.customCard.open || root.settings.obsidianCard.open
        color: Qt.rgba(0, 0, 0, 0.5)

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
        CustomConnectorCard {
            visible: root.settings.customCard.open
            anchors.centerIn: parent
            settings: root.settings
        }
        ObsidianCard {
            visible: !root.settings.customCard.open && root.settings.obsidianCard.open
            anchors.centerIn: parent
            settings: root.settings
        }
    }
}
