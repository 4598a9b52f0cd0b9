import QtQuick
import Velkin.Onboarding

// How the user found the product: rows of answer chips.
Item {
    id: step

    required property IntroCardFrame frame

    Column {
        anchors.horizontalCenter: parent.horizontalCenter

        IntroHeading {
            id: heading
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.frame.surveyTitle
            subtitle: step.frame.surveySubtitle
        }
        Item {
            width: 1
            height: 21
        }
        Column {
            id: chips
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: IntroStyle.chipSpacing

            // Rows that fit within the card's content inset.
            Repeater {
                model: step.frame.chipRows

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
                            label: step.frame.sourceLabel(modelData)
                            picked: step.frame.pickedSource === modelData
                            look: picked ? step.frame.sourcePick
                                  : step.frame.previousSource === modelData ? 1 - step.frame.sourcePick : 0
                            hovered: step.frame.hoveredSource === modelData
                            group: chips
                            question: heading.titleItem
                            onClicked: step.frame.pickSource(modelData)
                            onHoverMoved: inside => step.frame.hoverSource(modelData, inside)
                        }
                    }
                }
            }
        }
    }
}
