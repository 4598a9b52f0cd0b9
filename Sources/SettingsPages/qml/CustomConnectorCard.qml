import QtQuick
import Velkin.SettingsPages

// The card that adds a custom connector, or edits or removes a saved one.
CardFrame {
    id: card

    required property SettingsModel settings
    readonly property CustomCardPresenter draft: settings.customCard
    // The title, which names the group of the kinds.
    readonly property Item choicesLabel: cardTitle

    onCancelled: settings.cancelCustomCard()

    SettingsLabel {
        id: cardTitle
        width: parent.width
        text: card.draft.title
        size: SettingsStyle.cardTitleSize
        weight: Font.Bold
        elide: Text.ElideRight
    }
    SettingsLabel {
        visible: card.draft.editing && card.draft.failure.length > 0
        width: parent.width
        text: card.draft.failure
        size: SettingsStyle.rowDetailSize
        color: SettingsStyle.reconnectDot
        wrapMode: Text.Wrap
    }
    SettingsLabel {
        visible: card.draft.editing && card.draft.renamed.length > 0
        width: parent.width
        text: card.draft.renamed
        size: SettingsStyle.rowDetailSize
        color: SettingsStyle.rowDetail
        wrapMode: Text.Wrap
    }
    CardField {
        label: SettingsText.of("card.name")
        placeholder: SettingsText.of("card.name.placeholder")
        text: card.draft.name
        error: card.draft.nameError
        drawsStatically: card.settings.drawsStatically
        onEdited: text => card.draft.name = text
    }
    Rectangle {
        width: segments.width
        height: segments.height
        radius: height / 2
        color: SettingsStyle.field

        Row {
            id: segments
            padding: 2
            spacing: 2

            Repeater {
                model: [false, true]

                // A choice between a server and a command, read by its words.
                SettingsChoice {
                    id: segment

                    required property bool modelData
                    readonly property bool selected: card.draft.isCommand === modelData

                    implicitWidth: segmentText.implicitWidth + 24
                    implicitHeight: 24
                    focusRadius: height / 2
                    text: segment.modelData ? SettingsText.of("card.command.kind") : SettingsText.of("card.url")
                    isSelected: segment.selected
                    onClicked: card.draft.isCommand = modelData

                    background: Rectangle {
                        radius: height / 2
                        color: segment.selected ? SettingsStyle.selectedRow : "transparent"
                    }
                    contentItem: SettingsLabel {
                        id: segmentText
                        readsAlone: false
                        text: segment.text
                        size: SettingsStyle.chipTextSize
                        weight: Font.DemiBold
                        color: segment.selected ? SettingsStyle.label : SettingsStyle.rowDetail
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
    CardField {
        visible: !card.draft.isCommand
        label: SettingsText.of("card.url")
        placeholder: SettingsText.of("card.url.placeholder")
        text: card.draft.url
        error: card.draft.urlError
        drawsStatically: card.settings.drawsStatically
        onEdited: text => card.draft.url = text
    }
    CardField {
        visible: !card.draft.isCommand
        label: SettingsText.of("card.key")
        placeholder: card.draft.keyPlaceholder
        text: card.draft.apiKey
        note: SettingsText.of("card.key.note")
        secure: true
        drawsStatically: card.settings.drawsStatically
        onEdited: text => card.draft.apiKey = text
    }
    CardField {
        visible: card.draft.isCommand
        label: SettingsText.of("card.command")
        placeholder: SettingsText.of("card.command.placeholder")
        text: card.draft.command
        error: card.draft.commandError
        monospaced: true
        drawsStatically: card.settings.drawsStatically
        onEdited: text => card.draft.command = text
    }
    CardField {
        visible: card.draft.isCommand
        label: SettingsText.of("card.environment")
        placeholder: SettingsText.of("card.environment.placeholder")
        text: card.draft.environment
        error: card.draft.environmentError
        monospaced: true
        lines: 3
        drawsStatically: card.settings.drawsStatically
        onEdited: text => card.draft.environment = text
    }
    CardButtons {
        showsRemove: card.draft.editing
        removeText: SettingsText.of("card.remove")
        confirmText: card.draft.editing ? SettingsText.of("card.save") : SettingsText.of("card.add")
        onRemoved: card.settings.removeEditedCustomConnector()
        onCancelled: card.settings.cancelCustomCard()
        onConfirmed: card.settings.submitCustomCard()
    }
}
