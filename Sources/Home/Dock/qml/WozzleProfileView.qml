import QtQuick
import Velkin.Home
import Velkin.SharedUI

// An agent's profile page in place of its messages: the way back, its face,
// name and job, the look button, its routines and its finished results,
// which lead to their messages. Deleting a routine asks first.
Item {
    id: page

    required property NotchState state
    required property FrameClock clock
    // How far up from the page's bottom the composer and its mascot reach.
    // The page opens at its top, so it scrolls only above them: below, its
    // lines would lie hidden while it rests.
    property real composerReach: 0

    WozzleProfilePresenter {
        id: profile
        state: page.state
        now: ticks.now
    }

    // The routines' state lines follow the time.
    FrameDemand {
        id: ticks
        clock: page.clock
        running: !page.state.drawsStatically
        interval: HomeStyle.profile.statusInterval
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: page.composerReach
        contentHeight: column.implicitHeight + HomeStyle.profile.topInset + HomeStyle.profile.bottomInset
        interactive: !page.state.drawsStatically
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: HomeStyle.profile.sideInset
            y: HomeStyle.profile.topInset
            width: page.width - 2 * HomeStyle.profile.sideInset
            spacing: HomeStyle.profile.spacing

            Text {
                text: profile.backLabel
                color: HomeStyle.secondaryInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.profile.textSize
                font.weight: Font.Medium
                AccessibleButton {
                    anchors.fill: parent
                    focusRadius: HomeStyle.highlightRadius
                    text: profile.backLabel
                    onClicked: profile.back()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 12

                WozzleFace {
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.profile.faceSize
                    height: width
                    size: width
                    hair: profile.hair
                    hairStyle: profile.hairStyle
                    background: profile.background
                    character: profile.character
                    mood: profile.mood
                    animates: !page.state.drawsStatically
                    now: page.clock.now
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - HomeStyle.profile.faceSize - parent.spacing
                    spacing: 3

                    Text {
                        width: parent.width
                        text: profile.name
                        color: HomeStyle.textInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.profile.nameSize
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Text {
                        width: parent.width
                        text: profile.job
                        color: HomeStyle.profile.jobInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.profile.textSize
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                }
            }

            CapsuleButton {
                visible: !page.state.isLookEditorOpen
                text: profile.editLookLabel
                symbol: "paintpalette"
                symbolSpacing: HomeStyle.profile.editGlyphSpacing
                color: HomeStyle.capsuleInk
                height: HomeStyle.profile.editHeight
                onClicked: profile.editLook()
            }
            Loader {
                active: page.state.isLookEditorOpen
                visible: active
                sourceComponent: WozzleLookEditor {
                    state: page.state
                }
            }

            Column {
                width: parent.width
                spacing: 8

                Text {
                    text: profile.routinesHeading
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.profile.headingSize
                    font.weight: Font.DemiBold
                }
                Text {
                    visible: profile.emptyText !== ""
                    width: parent.width
                    text: profile.emptyText
                    color: HomeStyle.previewInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.profile.textSize
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Repeater {
                    model: profile.routines
                    RoutineRow {
                        width: parent.width
                        presenter: profile
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 6

                Text {
                    text: profile.resultsHeading
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.profile.headingSize
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: profile.results

                    Item {
                        id: result

                        required property string messageID
                        required property bool isRoutine
                        required property string firstLine
                        required property string files
                        required property string time

                        width: parent.width
                        height: line.implicitHeight + 12

                        Row {
                            id: line
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: 8

                            Text {
                                visible: result.isRoutine
                                text: profile.routineMark
                                color: HomeStyle.secondaryInk
                                font.family: SharedStyle.fontFamily
                                font.pixelSize: HomeStyle.profile.textSize
                            }
                            Text {
                                width: Math.min(implicitWidth, line.width - tail.width - 8 - (result.isRoutine ? 20 : 0))
                                text: result.firstLine
                                color: HomeStyle.textInk
                                font.family: SharedStyle.fontFamily
                                font.pixelSize: HomeStyle.profile.textSize
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textFormat: Text.PlainText
                            }
                        }
                        Row {
                            id: tail
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8

                            Text {
                                visible: result.files !== ""
                                text: result.files
                                color: HomeStyle.secondaryInk
                                font.family: SharedStyle.fontFamily
                                font.pixelSize: HomeStyle.profile.smallSize
                            }
                            Text {
                                text: result.time
                                color: HomeStyle.secondaryInk
                                font.family: SharedStyle.fontFamily
                                font.pixelSize: HomeStyle.profile.smallSize
                            }
                        }
                        AccessibleButton {
                            anchors.fill: parent
                            focusRadius: HomeStyle.highlightRadius
                            text: result.firstLine
                            Accessible.description: result.time
                            onClicked: profile.openResult(result.messageID)

                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                }
                Text {
                    visible: profile.hasMoreResults
                    text: profile.seeMoreLabel
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.profile.textSize
                    font.weight: Font.Medium
                    AccessibleButton {
                        anchors.fill: parent
                        focusRadius: HomeStyle.highlightRadius
                        text: profile.seeMoreLabel
                        onClicked: profile.seeMore()

                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                    }
                }
            }
        }
    }

    // The question before a routine goes; a tap beside the card cancels.
    Rectangle {
        visible: profile.isDeletePending
        anchors.fill: parent
        color: HomeStyle.dimInk

        MouseArea {
            anchors.fill: parent
            onClicked: profile.cancelDelete()
        }

        Rectangle {
            anchors.centerIn: parent
            width: question.implicitWidth + 2 * HomeStyle.confirmPadding
            height: question.implicitHeight + 2 * HomeStyle.confirmPadding
            radius: HomeStyle.confirmRadius
            color: HomeStyle.popoverInk
            border.color: HomeStyle.popoverBorderInk

            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: question
                anchors.centerIn: parent
                spacing: HomeStyle.confirmSpacing

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, HomeStyle.questionWidth)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: profile.deleteQuestion
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.questionSize
                    font.weight: Font.DemiBold
                    textFormat: Text.PlainText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, HomeStyle.questionWidth)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: profile.deleteDetail
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.profile.textSize
                    textFormat: Text.PlainText
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: HomeStyle.capsuleButtonSpacing

                    CapsuleButton {
                        text: profile.cancelLabel
                        color: HomeStyle.capsuleInk
                        onClicked: profile.cancelDelete()
                    }
                    CapsuleButton {
                        text: profile.deleteLabel
                        color: HomeStyle.deleteFillInk
                        onClicked: profile.confirmDelete()
                    }
                }
            }
        }
    }
}
