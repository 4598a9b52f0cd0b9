import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The speech speed chips and the grid of voices; a tap on a voice chooses it
// and plays its sample.
PageFrame {
    id: page

    page: "voice"

    SettingsSection {
        label: SettingsText.of("voice.speed")
        caption: SettingsText.of("voice.speed.caption")

        GroupCard {
            hugs: true
            setting: "speech-speed"

            Row {
                padding: 14
                spacing: 7

                Repeater {
                    model: page.settings.speeds

                    SettingsChoice {
                        id: chip

                        required property double value
                        required property string label
                        required property bool selected

                        implicitWidth: chipText.implicitWidth + 24
                        implicitHeight: 25
                        focusRadius: height / 2
                        isSelected: chip.selected
                        accessibleName: chip.label
                        onClicked: page.settings.selectSpeed(value)

                        background: Item {
                            GlassFill {
                                anchors.fill: parent
                                visible: chip.selected
                                drawsEnabled: true
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: !chip.selected
                                radius: height / 2
                                color: SettingsStyle.chip
                            }
                        }
                        contentItem: SettingsLabel {
                            id: chipText
                            readsAlone: false
                            text: chip.label
                            size: SettingsStyle.chipTextSize
                            weight: Font.DemiBold
                            color: chip.selected ? SettingsStyle.blueLabel : SettingsStyle.chipText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("voice.voice")
        caption: SettingsText.of("voice.voice.caption")

        Item {
            width: parent.width
            height: voices.height

            Flow {
                id: voices
                width: parent.width
                spacing: 13.3

                Repeater {
                    model: page.settings.voices

                    SelectableTile {
                        id: tile

                        required property string voiceId
                        required property string name
                        required property string descriptor
                        required property string symbol
                        required property color color
                        required property bool selected
                        required property bool sampling

                        width: 113
                        height: 113
                        isSelected: selected
                        onClicked: page.settings.tapVoice(voiceId)
                        accessibleName: name

                        Column {
                            width: parent.width
                            topPadding: 16

                            SymbolGlyph {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 32
                                height: 32
                                name: tile.sampling ? "speaker.wave.2.fill" : tile.symbol
                                color: tile.color
                                weight: 1.3
                            }
                            Item {
                                width: 1
                                height: 4.5
                            }
                            SettingsLabel {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tile.name
                                size: SettingsStyle.tileNameSize
                                weight: Font.Bold
                            }
                            Item {
                                width: 1
                                height: 1
                            }
                            SettingsLabel {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tile.descriptor
                                size: SettingsStyle.tileDetailSize
                                color: SettingsStyle.rowDetail
                            }
                        }
                    }
                }
            }
            SettingAnchor {
                setting: "voice"
                outset: 6
            }
        }
    }
}
