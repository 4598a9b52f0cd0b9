import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A sheet of the intro card's building blocks: the buttons, every survey
// chip, the style art open and shut, and the companion in each colour.
Rectangle {
    id: sheet

    color: IntroStyle.flatCard
    implicitWidth: column.implicitWidth + 56
    implicitHeight: column.implicitHeight + 56

    // The chips' rows and words, without a card.
    IntroCardFrame {
        id: words
    }

    Column {
        id: column
        x: 28
        y: 28
        spacing: 18

        Row {
            spacing: 12

            GlassButton {
                designedWidth: IntroStyle.continueWidth
                height: IntroStyle.buttonHeight
                text: words.continueTitle
            }
            GlassButton {
                designedWidth: IntroStyle.continueWidth
                height: IntroStyle.buttonHeight
                text: words.continueTitle
                looksEnabled: false
            }
            GlassButton {
                designedWidth: IntroStyle.homeWidth
                height: IntroStyle.buttonHeight
                text: words.homeTitle
            }
        }

        Column {
            spacing: IntroStyle.chipSpacing

            Repeater {
                model: words.givenChipRows

                Row {
                    id: chipRow
                    required property var modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: IntroStyle.chipSpacing

                    Repeater {
                        model: chipRow.modelData

                        IntroSourceChip {
                            required property int modelData
                            source: modelData
                            label: words.sourceLabel(modelData)
                            // The first answer picked, the fourth hovered.
                            picked: modelData === 0
                            hovered: modelData === 3
                        }
                    }
                }
            }
        }

        Row {
            spacing: 24

            Repeater {
                model: [[0, 1], [0, 0], [1, 1], [1, 0]]

                StyleArt {
                    required property var modelData
                    width: 146
                    height: 58
                    style: modelData[0]
                    eyeOpenness: modelData[1]
                }
            }
        }

        Row {
            padding: 30
            spacing: 44

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 29
                height: 33

                BuddyGlyph {
                    anchors.centerIn: parent
                    width: 120
                    height: 120
                    color: IntroStyle.welcomeBlue
                    glyphWidth: 29
                    glyphHeight: 33
                    glowRadius: 60
                }
            }
            Repeater {
                model: words.colours()

                Item {
                    required property string modelData
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 38

                    BuddyGlyph {
                        anchors.centerIn: parent
                        width: 150
                        height: 150
                        color: parent.modelData
                        glowRadius: 75
                    }
                }
            }
        }
    }
}
