import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The one-line text box that drops out of the notch: its black shape grows
// open and folds shut from the phase's start, redrawn only while it moves;
// while it is open it shows the close button and the field with its send
// button. The live field takes the keyboard at once, keeps the state's draft
// and sends with Return; Escape closes. `drawsFieldAsText` draws the draft
// (or the placeholder) as plain text, for pictures.
Item {
    id: box

    required property NotchState state
    required property FrameClock clock
    property bool drawsFieldAsText: false
    property bool reduceMotion: false

    NotchTextBoxPresenter {
        id: presenter
        state: box.state
        now: frames.now
        reduceMotion: box.reduceMotion
    }

    FrameDemand {
        id: frames
        clock: box.clock
        until: presenter.movesUntil
    }

    Item {
        id: canvas
        anchors.horizontalCenter: parent.horizontalCenter
        width: HomeStyle.textBoxCanvas.width
        height: HomeStyle.textBoxCanvas.height
        opacity: presenter.opacity

        EaredSilhouette {
            anchors.horizontalCenter: parent.horizontalCenter
            width: presenter.boxSize.width + 2 * HomeStyle.ear
            height: presenter.boxSize.height
            ear: HomeStyle.ear
            bottomRadius: HomeStyle.textBoxBottomRadius
            color: HomeStyle.notchInk
        }

        Loader {
            anchors.fill: parent
            active: presenter.showsContent
            sourceComponent: content
        }
    }

    Component {
        id: content

        Item {
            Rectangle {
                id: closeButton
                x: HomeStyle.closeButtonCentre.x - width / 2
                y: HomeStyle.closeButtonCentre.y - height / 2
                width: HomeStyle.closeButtonSize
                height: width
                radius: width / 2
                color: HomeStyle.closeButtonFill
                border.color: HomeStyle.closeButtonBorder
                border.width: HomeStyle.closeButtonBorderWidth

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: HomeStyle.buttonGlyphSize
                    height: width
                    name: "xmark"
                    color: HomeStyle.closeGlyphInk
                    weight: HomeStyle.semiboldGlyph
                }

                TapHandler {
                    onTapped: box.state.closeTextBox()
                }
            }

            Rectangle {
                x: HomeStyle.fieldCentre.x - width / 2
                y: HomeStyle.fieldCentre.y - height / 2
                width: HomeStyle.fieldSize.width
                height: HomeStyle.fieldSize.height
                radius: HomeStyle.fieldRadius
                color: HomeStyle.fieldFill
                border.color: HomeStyle.fieldBorder

                Item {
                    id: field
                    anchors.left: parent.left
                    anchors.leftMargin: HomeStyle.fieldLeading
                    anchors.right: sendButton.left
                    anchors.rightMargin: HomeStyle.fieldSpacing
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height
                    clip: true

                    Loader {
                        anchors.fill: parent
                        sourceComponent: box.drawsFieldAsText ? drawnField : liveField
                    }
                }

                Rectangle {
                    id: sendButton
                    anchors.right: parent.right
                    anchors.rightMargin: HomeStyle.fieldTrailing
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.sendButtonSize
                    height: width
                    radius: width / 2
                    color: presenter.sendColor

                    SymbolGlyph {
                        anchors.centerIn: parent
                        width: HomeStyle.buttonGlyphSize
                        height: width
                        name: "arrow.up"
                        color: HomeStyle.textInk
                        weight: HomeStyle.boldGlyph
                    }

                    TapHandler {
                        onTapped: box.state.submitTextBox()
                    }
                }
            }
        }
    }

    Component {
        id: drawnField

        Text {
            verticalAlignment: Text.AlignVCenter
            text: box.state.textDraft.length > 0 ? box.state.textDraft : presenter.placeholder
            color: box.state.textDraft.length > 0 ? HomeStyle.textInk : HomeStyle.placeholderInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.fieldTextSize
            textFormat: Text.PlainText
            elide: Text.ElideLeft
            maximumLineCount: 1
        }
    }

    Component {
        id: liveField

        Item {
            TextInput {
                id: input
                anchors.fill: parent
                verticalAlignment: TextInput.AlignVCenter
                text: box.state.textDraft
                color: HomeStyle.textInk
                selectionColor: presenter.sendColor
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.fieldTextSize
                onTextEdited: box.state.textDraft = text
                Keys.onReturnPressed: box.state.submitTextBox()
                Keys.onEnterPressed: box.state.submitTextBox()
                Keys.onEscapePressed: box.state.closeTextBox()
                Component.onCompleted: {
                    cursorPosition = length
                    forceActiveFocus()
                }
            }

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.length === 0
                text: presenter.placeholder
                color: HomeStyle.placeholderInk
                font: input.font
                textFormat: Text.PlainText
            }
        }
    }
}
