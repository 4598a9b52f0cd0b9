import QtQuick
import Velkin.SettingsPages

// A card of catalogue apps, each with its accounts when it has two or more.
GroupCard {
    id: list

    required property SettingsModel settings
    // "connected" or "available": the first half of each row's hover key.
    required property string group
    required property var rows
    readonly property alias count: repeater.count

    Repeater {
        id: repeater
        model: list.rows

        Column {
            id: app

            required property int index
            required property string slug
            required property string name
            required property string detail
            required property var accounts
            required property url logo
            required property string status
            required property string dot
            required property string button
            required property bool buttonIsBlue
            required property bool enabled
            required property string secondary

            width: parent.width

            RowDivider { visible: app.index > 0; inset: 52 }
            IntegrationRow {
                settings: list.settings
                hoverKey: list.group + ":" + app.name
                title: app.name
                detail: app.detail

                ConnectorLogo {
                    source: app.logo
                    drawsStatically: list.settings.drawsStatically
                }
                trailing: ConnectorTrailing {
                    subject: app.name
                    status: app.status
                    dot: app.dot
                    button: app.button
                    buttonIsBlue: app.buttonIsBlue
                    buttonEnabled: app.enabled
                    secondary: app.secondary
                    onPressed: list.settings.pressIntegration(app.slug)
                    onSecondaryPressed: list.settings.addAccount(app.slug)
                }
            }
            Repeater {
                model: app.accounts

                Column {
                    id: account

                    required property var modelData
                    readonly property bool canAct: list.settings.canActOnAccounts

                    width: parent.width

                    RowDivider { inset: 52 }
                    Item {
                        width: parent.width
                        height: Math.max(accountRow.implicitHeight + 16, 45.5)

                        Row {
                            id: accountRow
                            x: 52
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10

                            Rectangle {
                                width: 6
                                height: 6
                                radius: 3
                                anchors.verticalCenter: parent.verticalCenter
                                color: account.modelData.status === "ready" ? SettingsStyle.readyDot
                                                                           : SettingsStyle.reconnectDot
                            }
                            SettingsLabel {
                                anchors.verticalCenter: parent.verticalCenter
                                text: account.modelData.label
                                size: SettingsStyle.buttonTextSize
                                weight: Font.Medium
                            }
                            SettingsLabel {
                                anchors.verticalCenter: parent.verticalCenter
                                text: account.modelData.status === "ready" ? SettingsText.of("integrations.ready")
                                    : (account.modelData.status === "connecting"
                                        ? SettingsText.of("integrations.connecting")
                                        : SettingsText.of("integrations.signInAgain"))
                                size: SettingsStyle.chipTextSize
                                color: SettingsStyle.rowDetail
                            }
                        }
                        Row {
                            x: parent.width - 14 - width
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10

                            WhiteCapsuleButton {
                                text: SettingsText.of("integrations.rename")
                                accessibleName: SettingsText.labelFor(text, account.modelData.label)
                                enabled: account.canAct
                                onClicked: list.settings.renameAccount(app.slug, account.modelData.id)
                            }
                            WhiteCapsuleButton {
                                visible: account.modelData.status === "reconnect"
                                text: SettingsText.of("integrations.reconnect")
                                accessibleName: SettingsText.labelFor(text, account.modelData.label)
                                enabled: account.canAct
                                onClicked: list.settings.reconnectAccount(app.slug, account.modelData.id)
                            }
                            WhiteCapsuleButton {
                                text: SettingsText.of("integrations.disconnect")
                                accessibleName: SettingsText.labelFor(text, account.modelData.label)
                                enabled: account.canAct
                                onClicked: list.settings.disconnectAccount(app.slug, account.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
