import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// One agent's card beside its face: face, name and status; the listening
// wave or the body and the numbered questions; its files; suggested next
// steps; "Show me"; the reply row while the agent takes a reply; the
// History toggle and, when open, the past results. Its texts are named for
// screen readers.
Item {
    id: view

    required property WozzleDockState state
    required property FrameClock clock
    required property DockCardPresenter card
    // Drawn for still pictures: no thumbnails are rendered.
    property bool drawsStatically: false
    // The face's mood; a still picture gives its own.
    property int mood: view.card.mood
    // The reply row, for a card that takes replies; a still picture of a
    // card nobody types in leaves it out.
    property bool takesReply: true

    readonly property real contentWidth: HomeStyle.dock.cardWidth - 2 * HomeStyle.dock.cardPadding.width

    implicitWidth: HomeStyle.dock.cardWidth
    implicitHeight: content.implicitHeight + 2 * HomeStyle.dock.cardPadding.height

    // Opened by keys, the card takes them on its "Show me"; Escape closes it
    // and hands them back to its face (the reply field's own Escape drops
    // the draft first).
    function takeKeyboard() {
        showMe.forceActiveFocus(Qt.TabFocusReason)
    }
    // Whether the keyboard is on `item` or inside it.
    function holdsKeyboard(item) {
        for (let focused = view.Window.activeFocusItem; focused; focused = focused.parent) {
            if (focused === item)
                return true
        }
        return false
    }
    Keys.onEscapePressed: view.state.closeCardByKeys(view.card.chatID)

    // The shadow: its solid middle hides under the card, its blur shows
    // below it.
    GlowRect {
        x: -glowRadius + HomeStyle.dock.shadowDrop
        y: -glowRadius + 2 * HomeStyle.dock.shadowDrop
        width: parent.width + 2 * glowRadius - 2 * HomeStyle.dock.shadowDrop
        height: parent.height + 2 * glowRadius - 2 * HomeStyle.dock.shadowDrop
        radius: HomeStyle.dock.cardRadius
        color: HomeStyle.dock.shadowInk
        glowRadius: HomeStyle.dock.shadowBlur
    }

    Rectangle {
        anchors.fill: parent
        radius: HomeStyle.dock.cardRadius
        color: HomeStyle.dock.cardInk
        gradient: Gradient {
            GradientStop { position: 0.5; color: HomeStyle.dock.cardInk }
            GradientStop { position: 1; color: HomeStyle.dock.accentWash(HomeStyle.dock.cardInk, view.card.accent) }
        }
        border.color: HomeStyle.dock.cardBorder
        border.width: 1
    }

    ShapeArea {
        anchors.fill: parent
        radius: HomeStyle.dock.cardRadius
    }

    Column {
        id: content
        x: HomeStyle.dock.cardPadding.width
        y: HomeStyle.dock.cardPadding.height
        width: view.contentWidth

        // Header: face, name and status, close.
        Item {
            width: parent.width
            height: HomeStyle.dock.cardFaceSize

            FrameDemand {
                id: frames
                clock: view.clock
                running: face.frameInterval > 0
                interval: face.frameInterval > 0 ? face.frameInterval : 1
            }

            WozzleFace {
                id: face
                width: HomeStyle.dock.cardFaceSize
                height: width
                size: width
                hair: view.card.hair
                hairStyle: view.card.hairStyle
                background: view.card.background
                character: view.card.character
                mood: view.mood
                systemReduceMotion: view.state.reduceMotion
                now: frames.now
            }

            Column {
                anchors.left: face.right
                anchors.leftMargin: 10
                anchors.right: close.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Text {
                    width: parent.width
                    text: view.card.name
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    elide: Text.ElideRight
                    color: HomeStyle.dock.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.nameSize
                    font.weight: Font.DemiBold
                }

                Row {
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: view.card.accent
                    }

                    Text {
                        text: view.card.status
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: view.card.accent
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.dock.statusSize
                        font.weight: Font.Medium
                    }
                }
            }

            Rectangle {
                id: close
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: HomeStyle.dock.closeInk

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: 9
                    height: 9
                    name: "xmark"
                    color: HomeStyle.dock.closeGlyphInk
                    weight: HomeStyle.semiboldGlyph
                }

                AccessibleButton {
                    anchors.fill: parent
                    text: HomeStyle.dock.dismissText
                    onClicked: view.state.dismiss(view.card.chatID)
                }
            }
        }

        Item {
            visible: view.card.isListening
            width: parent.width
            height: wave.height + 10

            ListeningWave {
                id: wave
                y: 10
                bars: view.card.waveBars
                colour: view.card.accent
            }
        }

        Text {
            visible: !view.card.isListening && text.length > 0
            width: parent.width
            topPadding: 10
            text: view.card.body
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            lineHeight: 1.1
            color: HomeStyle.dock.bodyInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.dock.bodySize
            font.weight: Font.Medium
        }

        Column {
            visible: !view.card.isListening && view.card.questions.length > 0
            width: parent.width
            topPadding: 8
            spacing: 4

            Repeater {
                model: view.card.questions

                Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: HomeStyle.dock.bodyInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.questionSize
                }
            }
        }

        Item {
            visible: view.card.pileWidth > 0
            width: parent.width
            height: pile.implicitHeight + 10

            CardFilePile {
                id: pile
                y: 10
                card: view.card
                drawsStatically: view.drawsStatically
            }
        }

        Column {
            visible: view.card.nextSteps.length > 0
            width: parent.width
            topPadding: 12
            spacing: 4

            Text {
                text: HomeStyle.dock.suggestedNextText
                color: HomeStyle.dock.labelInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.dock.labelSize
                font.weight: Font.Medium
            }

            Column {
                spacing: 5

                Repeater {
                    model: view.card.nextSteps

                    Rectangle {
                        id: chip
                        required property string modelData
                        width: Math.min(chipText.implicitWidth + 16, view.contentWidth)
                        height: 20
                        radius: height / 2
                        color: HomeStyle.dock.chipInk
                        border.color: HomeStyle.dock.chipBorder

                        Text {
                            id: chipText
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            verticalAlignment: Text.AlignVCenter
                            text: chip.modelData
                            elide: Text.ElideRight
                            color: HomeStyle.dock.textInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.dock.chipSize
                            font.weight: Font.DemiBold
                        }

                        AccessibleButton {
                            anchors.fill: parent
                            text: chip.modelData
                            onClicked: view.state.send(chip.modelData, view.card.chatID)
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: showMe.height + 12

            GlassButton {
                id: showMe
                y: 12
                width: parent.width
                height: 32
                text: HomeStyle.dock.showMeText
                onClicked: view.state.showMe(view.card.chatID)

                contentItem: Row {
                    spacing: 6

                    Item {
                        width: (showMe.width - showMeGlyph.width - showMeLabel.implicitWidth - 6) / 2
                        height: 1
                    }

                    SymbolGlyph {
                        id: showMeGlyph
                        anchors.verticalCenter: parent.verticalCenter
                        width: 11
                        height: 11
                        name: "arrow.up.right"
                        color: GlassStyle.labelColor
                        weight: HomeStyle.semiboldGlyph
                    }

                    Text {
                        id: showMeLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: showMe.text
                        color: GlassStyle.labelColor
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.dock.showMeSize
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        Item {
            id: replyRow
            visible: view.takesReply && view.card.canFollowUp
            width: parent.width
            height: reply.height + 10

            // The row goes as the agent takes a reply up, however late that
            // comes. Qt Quick leaves the keyboard on a hidden control, where
            // nobody sees it and Tab finds no way on: whatever of the row had
            // it hands it to Show me.
            onVisibleChanged: {
                if (!visible && view.holdsKeyboard(replyRow))
                    view.takeKeyboard()
            }

            Row {
                id: reply
                y: 10
                width: parent.width
                spacing: 8

                Rectangle {
                    id: mic
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    radius: 14
                    color: view.card.isListening ? HomeStyle.dock.listeningMicInk : HomeStyle.dock.chipInk
                    border.color: HomeStyle.dock.chipBorder

                    SymbolGlyph {
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        name: "mic.fill"
                        color: HomeStyle.dock.textInk
                    }

                    HoverHandler {
                        id: micHover
                    }

                    AccessibleButton {
                        anchors.fill: parent
                        text: view.card.micTooltip
                        onClicked: view.state.micTapped(view.card.chatID)
                    }

                    ToolTip.visible: micHover.hovered
                    ToolTip.text: view.card.micTooltip
                }

                Rectangle {
                    width: reply.width - mic.width - reply.spacing
                    height: Math.max(fieldScroller.height, 18) + 12
                    radius: Math.min(height / 2, 14)
                    color: HomeStyle.dock.chipInk
                    border.color: HomeStyle.dock.chipBorder

                    // The field grows with its lines up to its last shown
                    // one, then scrolls to keep the caret in sight.
                    Flickable {
                        id: fieldScroller
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 20 - (send.visible ? send.width + 4 : 0)
                        height: field.lineCount > HomeStyle.dock.replyLines
                            ? field.implicitHeight * HomeStyle.dock.replyLines / field.lineCount
                            : field.implicitHeight
                        clip: true
                        contentWidth: width
                        contentHeight: field.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds

                        FormTextEdit {
                            id: field
                            width: fieldScroller.width
                            text: view.card.draft
                            wrapMode: TextEdit.Wrap
                            color: HomeStyle.dock.textInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.dock.replySize
                            Accessible.role: Accessible.EditableText
                            Accessible.name: view.card.replyPlaceholder
                            Accessible.editable: true
                            Accessible.multiLine: true
                            onTextChanged: {
                                if (text !== view.card.draft)
                                    view.state.typing(text, view.card.chatID)
                            }
                            Keys.onReturnPressed: event => {
                                view.state.sendDraft(view.card.chatID)
                                event.accepted = true
                            }
                            Keys.onEscapePressed: event => {
                                view.state.escape(view.card.chatID)
                                event.accepted = true
                            }
                            onCursorRectangleChanged: {
                                if (cursorRectangle.y < fieldScroller.contentY)
                                    fieldScroller.contentY = cursorRectangle.y
                                else if (cursorRectangle.y + cursorRectangle.height > fieldScroller.contentY + fieldScroller.height)
                                    fieldScroller.contentY = cursorRectangle.y + cursorRectangle.height - fieldScroller.height
                            }

                            Text {
                                visible: field.text.length === 0
                                text: view.card.replyPlaceholder
                                elide: Text.ElideRight
                                width: field.width
                                color: HomeStyle.dock.placeholderInk
                                font: field.font
                            }
                        }
                    }

                    SymbolGlyph {
                        id: send
                        visible: view.card.canSend
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        name: "arrow.up.circle.fill"
                        color: HomeStyle.dock.textInk

                        AccessibleButton {
                            anchors.fill: parent
                            text: HomeStyle.dock.sendText
                            onClicked: view.state.sendDraft(view.card.chatID)
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: toggle.height + 8

            Row {
                id: toggle
                y: 8
                anchors.right: parent.right
                spacing: 4

                Text {
                    text: HomeStyle.dock.historyText
                    color: HomeStyle.dock.historyInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.historySize
                    font.weight: Font.Medium
                }

                SymbolGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 9
                    height: 9
                    name: view.card.isHistoryOpen ? "chevron.up" : "chevron.down"
                    color: HomeStyle.dock.historyInk
                    weight: HomeStyle.semiboldGlyph
                }
            }

            AccessibleButton {
                anchors.fill: toggle
                text: HomeStyle.dock.historyText
                expands: true
                isExpanded: view.card.isHistoryOpen
                onClicked: view.state.toggleHistory()
            }
        }

        Column {
            visible: view.card.isHistoryOpen
            width: parent.width
            topPadding: 10
            spacing: 8

            Text {
                visible: !view.card.hasHistory
                text: HomeStyle.dock.nothingFinishedText
                color: HomeStyle.dock.historyTimeInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.dock.historySize
            }

            Repeater {
                model: view.card.history

                Item {
                    id: row
                    required property string time
                    required property string line
                    width: lineRow.width
                    height: lineRow.height

                    Row {
                        id: lineRow
                        spacing: 8

                        Text {
                            text: row.time
                            color: HomeStyle.dock.historyTimeInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.dock.historySize
                        }

                        Text {
                            width: view.contentWidth - x
                            text: row.line
                            elide: Text.ElideRight
                            color: HomeStyle.dock.historyLineInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.dock.historySize
                        }
                    }

                    // The line is a way to its chat, read by its words and time.
                    AccessibleButton {
                        anchors.fill: parent
                        focusRadius: HomeStyle.highlightRadius
                        text: row.line
                        Accessible.description: row.time
                        onClicked: view.state.showMe(view.card.chatID)
                    }
                }
            }
        }
    }
}
