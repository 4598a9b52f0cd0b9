import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The agent's look, chosen in place of the "Edit look" button: its
// character as small faces, its colour, its hair style while it has hair,
// and its background, each pick stored at once; Done closes it.
Rectangle {
    id: editor

    required property NotchState state

    implicitWidth: column.implicitWidth + 2 * HomeStyle.profile.editorInset
    implicitHeight: column.implicitHeight + 2 * HomeStyle.profile.editorInset
    radius: HomeStyle.profile.editorRadius
    color: HomeStyle.capsuleInk

    WozzleLookEditorPresenter {
        id: presenter
        state: editor.state
    }

    Column {
        id: column
        x: HomeStyle.profile.editorInset
        y: HomeStyle.profile.editorInset
        spacing: HomeStyle.profile.editorSpacing

        LookSection {
            title: presenter.styleTitle
            Row {
                id: characterRow
                spacing: HomeStyle.profile.editorCharacterSpacing
                Repeater {
                    model: presenter.characterNames
                    Column {
                        required property int index
                        required property string modelData
                        spacing: HomeStyle.profile.editorCharacterLabelSpacing
                        objectName: "characterChoice"

                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: HomeStyle.profile.editorCharacterFaceSize + 2 * HomeStyle.profile.editorCharacterFaceInset
                            height: width

                            WozzleFace {
                                anchors.centerIn: parent
                                width: HomeStyle.profile.editorCharacterFaceSize
                                height: width
                                size: width
                                hair: presenter.hair
                                hairStyle: presenter.hairStyle
                                background: presenter.background
                                character: index
                                animates: false
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: HomeStyle.profile.editorCharacterRingRadius
                                color: "transparent"
                                border.color: HomeStyle.textInk
                                border.width: HomeStyle.profile.editorRingWidth
                                opacity: index === presenter.character ? 1 : HomeStyle.profile.editorOtherCharacterRingOpacity
                            }
                            AccessibleTile {
                                anchors.fill: parent
                                group: characterRow
                                focusRadius: HomeStyle.profile.editorCharacterRingRadius
                                text: modelData
                                isSelected: index === presenter.character
                                onClicked: presenter.pickCharacter(index)

                                HoverHandler {
                                    cursorShape: Qt.PointingHandCursor
                                }
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData
                            color: HomeStyle.secondaryInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.profile.editorTitleSize
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }

        LookSection {
            title: presenter.colourTitle
            LookSwatches {
                colors: presenter.hairColors
                names: presenter.hairColorNames
                selected: presenter.hair
                onPicked: index => presenter.pickHairColor(index)
            }
        }

        LookSection {
            visible: presenter.showsHairStyles
            title: presenter.hairTitle
            Row {
                id: hairRow
                spacing: HomeStyle.profile.editorHairSpacing
                Repeater {
                    model: presenter.hairStyleCount
                    Item {
                        required property int index
                        objectName: "hairChoice"
                        width: HomeStyle.profile.editorHairFaceSize
                        height: width

                        WozzleFace {
                            anchors.fill: parent
                            size: width
                            hair: presenter.hair
                            hairStyle: index
                            background: presenter.background
                            character: presenter.character
                            animates: false
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.color: HomeStyle.textInk
                            border.width: HomeStyle.profile.editorRingWidth
                            visible: index === presenter.hairStyle
                        }
                        AccessibleTile {
                            anchors.fill: parent
                            group: hairRow
                            text: presenter.hairStyleNames[index] ?? ""
                            isSelected: index === presenter.hairStyle
                            onClicked: presenter.pickHairStyle(index)

                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                }
            }
        }

        LookSection {
            title: presenter.backgroundTitle
            LookSwatches {
                colors: presenter.backgrounds
                names: presenter.backgroundNames
                selected: presenter.background
                onPicked: index => presenter.pickBackground(index)
            }
        }

        CapsuleButton {
            objectName: "doneButton"
            text: presenter.doneLabel
            color: HomeStyle.textInk
            labelColor: HomeStyle.profile.editorDoneInk
            inset: HomeStyle.profile.editorDoneInset
            textSize: HomeStyle.profile.editorDoneTextSize
            height: HomeStyle.profile.editorDoneHeight
            onClicked: presenter.done()
        }
    }
}
