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
        width: HomeStyle.notch.textBoxCanvas.width
        height: HomeStyle.notch.textBoxCanvas.height
        opacity: presenter.opacity

        EaredSilhouette {
            anchors.horizontalCenter: parent.horizontalCenter
            width: presenter.boxSize.width + 2 * HomeStyle.notch.ear
            height: presenter.boxSize.height
            ear: HomeStyle.notch.ear
            bottomRadius: HomeStyle.notch.textBoxBottomRadius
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
                x: HomeStyle.notch.closeButtonCentre.x - width / 2
                y: HomeStyle.notch.closeButtonCentre.y - height / 2
                width: HomeStyle.notch.closeButtonSize
                height: width
                radius: width / 2
                color: HomeStyle.notch.closeButtonFill
                border.color: HomeStyle.notch.closeButtonBorder
                border.width: HomeStyle.notch.closeButtonBorderWidth

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: HomeStyle.notch.buttonGlyphSize
                    height: width
                    name: "xmark"
                    color: HomeStyle.notch.closeGlyphInk
                    weight: HomeStyle.semiboldGlyph
                }

                AccessibleButton {
                    anchors.fill: parent
                    text: presenter.closeName
                    onClicked: box.state.closeTextBox()
                }
            }

            Rectangle {
                x: HomeStyle.notch.fieldCentre.x - width / 2
                y: HomeStyle.notch.fieldCentre.y - height / 2
                width: HomeStyle.notch.fieldSize.width
                height: HomeStyle.notch.fieldSize.height
                radius: HomeStyle.notch.fieldRadius
                color: HomeStyle.notch.fieldFill
                border.color: HomeStyle.notch.fieldBorder

                Item {
                    id: field
                    anchors.left: parent.left
                    anchors.leftMargin: HomeStyle.notch.fieldLeading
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
                    anchors.rightMargin: HomeStyle.notch.fieldTrailing
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.notch.sendButtonSize
                    height: width
                    radius: width / 2
                    color: presenter.sendColor

                    SymbolGlyph {
                        anchors.centerIn: parent
                        width: HomeStyle.notch.buttonGlyphSize
                        height: width
                        name: "arrow.up"
                        color: HomeStyle.textInk
                        weight: HomeStyle.boldGlyph
                    }

                    AccessibleButton {
                        anchors.fill: parent
                        text: presenter.sendName
                        onClicked: box.state.submitTextBox()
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
            color: box.state.textDraft.length > 0 ? HomeStyle.textInk : HomeStyle.notch.placeholderInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.fieldTextSize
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
                font.pixelSize: HomeStyle.notch.fieldTextSize
                Accessible.role: Accessible.EditableText
                Accessible.name: presenter.placeholder
                Accessible.editable: true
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
                color: HomeStyle.notch.placeholderInk
                font: input.font
                textFormat: Text.PlainText
            }
        }
    }
}
