import QtQuick
import Velkin.SettingsPages

// The card that picks the Obsidian vault agents can use.
CardFrame {
    id: card

    required property SettingsModel settings
    readonly property ObsidianCardPresenter state: settings.obsidianCard
    // The title, which names the group of the vaults.
    readonly property Item choicesLabel: cardTitle

    onCancelled: settings.cancelObsidianCard()

    Column {
        width: parent.width
        spacing: 4

        SettingsLabel {
            id: cardTitle
            text: SettingsText.of("obsidian.title")
            size: SettingsStyle.cardTitleSize
            weight: Font.Bold
        }
        SettingsLabel {
            width: parent.width
            text: SettingsText.of("obsidian.line")
            size: SettingsStyle.chipTextSize
            color: SettingsStyle.rowDetail
            wrapMode: Text.Wrap
        }
    }
    SettingsLabel {
        visible: !card.state.listFound
        width: parent.width
        text: SettingsText.of("obsidian.missing")
        size: SettingsStyle.rowDetailSize
        color: SettingsStyle.reconnectDot
        wrapMode: Text.Wrap
    }
    Rectangle {
        visible: vaults.count > 0
        width: parent.width
        height: vaults.count < 6 ? list.implicitHeight : 240
        radius: 10
        color: SettingsStyle.field
        clip: true

        Flickable {
            anchors.fill: parent
            contentHeight: list.implicitHeight
            interactive: vaults.count >= 6 && !card.settings.drawsStatically

            Column {
                id: list
                width: parent.width

                Repeater {
                    id: vaults
                    model: card.state.vaults

                    Column {
                        id: vault

                        required property int index
                        required property string path
                        required property string shownPath
                        required property string name
                        required property bool selected

                        width: list.width

                        RowDivider { visible: vault.index > 0; inset: 36 }
                        SettingsChoice {
                            width: parent.width
                            height: 48
                            focusRadius: 10
                            isSelected: vault.selected
                            accessibleName: vault.name
                            onClicked: card.settings.selectObsidianVault(vault.path)

                            contentItem: Row {
                                leftPadding: 10
                                spacing: 10

                                Rectangle {
                                    width: 16
                                    height: 16
                                    radius: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: vault.selected ? SettingsStyle.selectionRing : SettingsStyle.rowDetail

                                    Rectangle {
                                        visible: vault.selected
                                        anchors.fill: parent
                                        anchors.margins: 4
                                        radius: width / 2
                                        color: SettingsStyle.selectionRing
                                    }
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: list.width - 56
                                    spacing: 2

                                    SettingsLabel {
                                        width: parent.width
                                        text: vault.name
                                        size: SettingsStyle.buttonTextSize
                                        weight: Font.DemiBold
                                        elide: Text.ElideRight
                                    }
                                    SettingsLabel {
                                        width: parent.width
                                        text: vault.shownPath
                                        size: SettingsStyle.languageNativeSize
                                        color: SettingsStyle.rowDetail
                                        elide: Text.ElideMiddle
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    WhiteCapsuleButton {
        text: SettingsText.of("obsidian.choose")
        onClicked: card.settings.chooseObsidianFolder()
    }
    CardButtons {
        showsRemove: card.settings.usesObsidianVault
        removeText: SettingsText.of("obsidian.stop")
        confirmText: SettingsText.of("card.save")
        canConfirm: card.state.canSave
        onRemoved: card.settings.stopUsingObsidianVault()
        onCancelled: card.settings.cancelObsidianCard()
        onConfirmed: card.settings.saveObsidianCard()
    }
}
