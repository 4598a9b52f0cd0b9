import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// An agent's run in its chat, in place of a reply bubble: the progress
// toggle and its lines; then, by the run's state, the waiting or live
// status line, the question card the run waits on, the finished reply with
// its meta line, files, questions and next steps, or the closing text of a
// failed or stopped run.
Column {
    id: view

    required property NotchState state
    required property FrameClock clock
    required property ChatPagePresenter page
    required property string messageID

    spacing: HomeStyle.work.spacing

    WozzleWorkPresenter {
        id: work
        state: view.state
        messageID: view.messageID
    }

    // The progress toggle and, expanded, every line with its symbol.
    Item {
        visible: work.progressLabel.length > 0
        width: toggle.implicitWidth
        height: toggle.implicitHeight

        Row {
            id: toggle
            spacing: 6

            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.work.chevronSize
                height: width
                name: "chevron.right"
                rotation: work.isExpanded ? 90 : 0
                weight: HomeStyle.semiboldGlyph
                color: HomeStyle.work.progressInk
            }

            Text {
                text: work.progressLabel
                color: HomeStyle.work.progressInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.work.toggleSize
            }
        }

        AccessibleButton {
            anchors.fill: parent
            focusRadius: HomeStyle.highlightRadius
            text: work.progressLabel
            expands: true
            isExpanded: work.isExpanded
            onClicked: work.toggleProgress()
        }
    }

    Column {
        visible: work.isExpanded
        x: HomeStyle.work.lineIndent
        width: view.width - x
        spacing: 6

        Repeater {
            model: work.lines

            Row {
                required property string line
                required property string symbol
                spacing: 8

                Item {
                    width: 14
                    height: lineText.font.pixelSize * 1.2

                    SymbolGlyph {
                        anchors.centerIn: parent
                        width: HomeStyle.work.lineSymbolSize
                        height: width
                        name: symbol
                        color: HomeStyle.work.progressInk
                    }
                }

                Text {
                    id: lineText
                    width: view.width - HomeStyle.work.lineIndent - 22
                    text: line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: HomeStyle.work.progressInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.work.lineSize
                }
            }
        }
    }

    StatusLine {
        visible: work.statusText.length > 0
        width: view.width
        clock: view.clock
        text: work.statusText
        pulses: work.statusPulses
    }

    // The first answer of the question the run waits on, while it asks.
    function firstAnswer() {
        return question.visible ? allow : null
    }

    // The question a working run waits on.
    Rectangle {
        id: question
        visible: work.allowCard !== WozzleWorkPresenter.None
        width: Math.min(view.width, HomeStyle.work.cardMaxWidth)
        height: askColumn.implicitHeight + 28
        radius: HomeStyle.work.cardRadius
        color: HomeStyle.work.cardInk

        Column {
            id: askColumn
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            Text {
                id: questionText
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: work.question
                Accessible.role: Accessible.StaticText
                Accessible.name: work.questionWords
                color: HomeStyle.work.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.work.questionSize
            }

            Column {
                visible: work.details.length > 0
                width: parent.width
                spacing: 4

                Repeater {
                    model: work.details

                    Text {
                        required property string modelData
                        width: parent.width
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: HomeStyle.work.detailInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.work.detailSize
                    }
                }
            }

            Row {
                spacing: 10

                GlassButton {
                    id: allow
                    width: allowLabel.implicitWidth + 28
                    height: HomeStyle.work.buttonHeight
                    text: HomeStyle.work.allowText
                    accessibleLabel: questionText
                    onClicked: work.answer(true)

                    contentItem: Text {
                        id: allowLabel
                        text: HomeStyle.work.allowText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: "black"
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.work.buttonSize
                        font.weight: Font.DemiBold
                    }
                }

                CapsuleButton {
                    anchors.verticalCenter: parent.verticalCenter
                    text: HomeStyle.work.dontAllowText
                    accessibleLabel: questionText
                    color: HomeStyle.work.chipInk
                    labelColor: HomeStyle.work.chipTextInk
                    onClicked: work.answer(false)
                }
            }
        }
    }

    // The finished reply, or the closing text of a failed or stopped run.
    TextEdit {
        visible: work.runState === WozzleWorkPresenter.Done
        width: view.width
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        text: visible ? view.page.richText(work.text, false) : ""
        color: HomeStyle.work.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.work.textSize
        onLinkActivated: link => view.page.openLink(link)
    }

    Text {
        visible: work.runState === WozzleWorkPresenter.Failed || work.runState === WozzleWorkPresenter.Stopped
        width: view.width
        text: work.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: work.runState === WozzleWorkPresenter.Failed ? HomeStyle.work.failedInk : HomeStyle.work.progressInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.work.textSize
    }

    Row {
        visible: work.runState === WozzleWorkPresenter.Done
        spacing: 8

        Text {
            visible: work.meta.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: work.meta
            color: HomeStyle.work.progressInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.metaSize
        }

        SymbolGlyph {
            id: copy
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.work.metaSize
            height: width
            name: "square.on.square"
            color: HomeStyle.work.progressInk

            AccessibleButton {
                id: copyPointer
                anchors.fill: parent
                hoverEnabled: true
                text: HomeStyle.work.copyTip
                onClicked: work.copyText()
            }

            ToolTip.visible: copyPointer.hovered
            ToolTip.text: HomeStyle.work.copyTip
        }
    }

    Item {
        visible: files.count > 0
        width: view.width
        height: fileRow.height + 12

        Row {
            id: fileRow
            y: 6
            spacing: 12

            Repeater {
                id: files
                model: work.files

                FileCard {
                    required property int index
                    drawsStatically: view.state.drawsStatically
                    onOpened: work.openFile(index)
                }
            }
        }
    }

    Column {
        visible: work.questions.length > 0
        width: view.width
        spacing: 8

        Text {
            text: work.questionsHeader
            color: HomeStyle.work.progressLineInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.headerSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1
        }

        Rectangle {
            width: Math.min(view.width, HomeStyle.work.cardMaxWidth)
            height: asked.implicitHeight + 24
            radius: HomeStyle.work.cardRadius
            color: HomeStyle.work.cardInk

            Column {
                id: asked
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6

                Repeater {
                    model: work.questions

                    Row {
                        required property int index
                        required property string modelData
                        spacing: 8

                        Text {
                            id: number
                            text: (index + 1) + "."
                            color: HomeStyle.work.progressInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.work.askedSize
                            font.weight: Font.DemiBold
                        }

                        Text {
                            width: asked.width - number.implicitWidth - 8
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: HomeStyle.work.textInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.work.askedSize
                        }
                    }
                }
            }
        }

        Text {
            visible: work.showsAnswerHint
            text: HomeStyle.work.answerHint
            color: HomeStyle.work.progressInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.metaSize
        }
    }

    Column {
        visible: work.nextSteps.length > 0
        width: view.width
        spacing: 8

        Text {
            text: HomeStyle.work.nextStepsLabel
            color: HomeStyle.work.progressLineInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.headerSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1
        }

        // Chips flow onto new lines; one wider than the view stands alone.
        Flow {
            width: view.width
            spacing: 8

            Repeater {
                model: work.nextSteps

                Rectangle {
                    id: chip
                    required property string modelData
                    width: chipText.implicitWidth + 24
                    height: HomeStyle.work.chipHeight
                    radius: height / 2
                    color: HomeStyle.work.chipInk
                    border.color: HomeStyle.work.chipBorder
                    border.width: 1

                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData
                        textFormat: Text.PlainText
                        color: HomeStyle.work.chipTextInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.work.chipSize
                        font.weight: Font.Medium
                    }

                    AccessibleButton {
                        anchors.fill: parent
                        text: chip.modelData
                        onClicked: work.tapNextStep(chip.modelData)
                    }
                }
            }
        }
    }
}
