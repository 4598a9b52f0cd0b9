import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The language dictation listens for, or automatic detection, and the words
// it should spell right.
PageFrame {
    id: page

    page: "dictation"

    SettingsSection {
        label: SettingsText.of("dictation.language")

        GroupCard {
            setting: "dictation-language"

            SettingsRow {
                title: SettingsText.of("dictation.autoDetect.title")
                detail: SettingsText.of("dictation.autoDetect.detail")
                setting: "auto-detect-language"
                SettingsToggle {
                    clock: page.motionClock
                    isOn: page.settings.autoDetectLanguage
                    onClicked: page.settings.autoDetectLanguage = !page.settings.autoDetectLanguage
                }
            }
            RowDivider {}
            Column {
                width: parent.width
                padding: 14
                spacing: 10

                SearchField {
                    width: parent.width - 28
                    placeholder: SettingsText.of("dictation.search")
                    text: page.settings.languageQuery
                    drawsStatically: page.settings.drawsStatically
                    onEdited: text => page.settings.languageQuery = text
                }
                Grid {
                    id: grid
                    visible: languages.count > 0
                    width: parent.width - 28
                    columns: 4
                    columnSpacing: 9.5
                    rowSpacing: 9.5

                    Repeater {
                        id: languages
                        model: page.settings.languages

                        SelectableTile {
                            id: tile

                            required property string code
                            required property string name
                            // The language's name in itself.
                            required property string nativeName
                            required property bool selected
                            required property bool dimmed

                            width: (grid.width - 3 * 9.5) / 4
                            height: 52.5
                            radius: 8
                            showsBadge: false
                            fill: SettingsStyle.field
                            isSelected: selected
                            enabled: !dimmed
                            accessibleName: name
                            onClicked: page.settings.selectLanguage(code)

                            Item {
                                anchors.fill: parent
                                opacity: tile.dimmed ? 0.4 : 1

                                Column {
                                    x: 12.5
                                    width: parent.width - 25 - (badge.visible ? badge.width + 6 : 0)
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2

                                    SettingsLabel {
                                        width: parent.width
                                        text: tile.name
                                        size: SettingsStyle.languageNameSize
                                        weight: Font.DemiBold
                                        elide: Text.ElideRight
                                    }
                                    SettingsLabel {
                                        visible: tile.nativeName !== tile.name
                                        width: parent.width
                                        text: tile.nativeName
                                        // Right-to-left names too start at the tile's leading edge.
                                        horizontalAlignment: Text.AlignLeft
                                        size: SettingsStyle.languageNativeSize
                                        color: SettingsStyle.rowDetail
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                }
                                CheckBadge {
                                    id: badge
                                    visible: tile.selected
                                    x: parent.width - 12.5 - width
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
                SettingsLabel {
                    visible: languages.count === 0
                    topPadding: 8
                    bottomPadding: 8
                    width: parent.width - 28
                    text: SettingsText.noLanguagesMatch(page.settings.languageQuery)
                    size: SettingsStyle.chipTextSize
                    color: SettingsStyle.rowDetail
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("dictation.words")
        caption: SettingsText.of("dictation.words.caption")

        GroupCard {
            setting: "custom-words"

            Column {
                width: parent.width
                padding: 14
                spacing: 12

                Row {
                    width: parent.width - 28
                    spacing: 9

                    Rectangle {
                        width: parent.width - add.width - 9
                        height: 29
                        radius: 8
                        color: SettingsStyle.field
                        transform: Translate { x: wordShake.offset }

                        ShakeOffset {
                            id: wordShake
                            clock: page.motionClock
                            count: page.settings.wordShakes
                        }

                        TextInput {
                            id: word
                            visible: !page.settings.drawsStatically
                            x: 10
                            width: parent.width - 20
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.settings.newWord
                            color: SettingsStyle.label
                            selectionColor: SettingsStyle.selectionRing
                            font.family: wordStill.font.family
                            font.pixelSize: SettingsStyle.fieldTextSize
                            clip: true
                            activeFocusOnTab: true
                            Accessible.role: Accessible.EditableText
                            Accessible.name: SettingsText.of("dictation.addWord")
                            Accessible.editable: true
                            onTextEdited: page.settings.newWord = text
                            onAccepted: page.settings.addWord()
                        }
                        SettingsLabel {
                            id: wordStill
                            visible: page.settings.drawsStatically || word.text.length === 0
                            x: 10
                            width: parent.width - 20
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.settings.newWord.length > 0 ? page.settings.newWord
                                                                   : SettingsText.of("dictation.addWord")
                            color: page.settings.newWord.length > 0 ? SettingsStyle.label : SettingsStyle.placeholder
                            size: SettingsStyle.fieldTextSize
                            elide: Text.ElideRight
                        }
                    }
                    WhiteCapsuleButton {
                        id: add
                        anchors.verticalCenter: parent.verticalCenter
                        text: SettingsText.of("dictation.add")
                        onClicked: page.settings.addWord()
                    }
                }
                Flow {
                    visible: words.count > 0
                    width: parent.width - 28
                    spacing: 6

                    Repeater {
                        id: words
                        model: page.settings.customWords

                        Rectangle {
                            id: chip

                            required property string word

                            width: chipRow.implicitWidth + 20
                            height: 24
                            radius: height / 2
                            color: SettingsStyle.chip

                            Row {
                                id: chipRow
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 5

                                SettingsLabel {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.word
                                    size: SettingsStyle.chipTextSize
                                    weight: Font.Medium
                                }
                                SettingsButton {
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: 10
                                    implicitHeight: 10
                                    focusRadius: 5
                                    accessibleName: chip.word
                                    onClicked: page.settings.removeWord(chip.word)

                                    contentItem: SymbolGlyph {
                                        name: "xmark"
                                        weight: 1.8
                                        color: SettingsStyle.rowDetail
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
