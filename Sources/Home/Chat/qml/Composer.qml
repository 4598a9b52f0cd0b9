import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The strip at the bottom of the page column, placed by its host this far in
// from the column's leading edge: the voice form (talk pill with the mascot,
// type pill) or the text form (mic button, field box), and while text mode
// opens only the box growing from the type pill into the field box.
Item {
    id: composer

    required property NotchState state
    required property FrameClock clock
    required property real columnWidth
    required property bool drawsFieldAsText
    property bool reduceMotion: state.reduceMotion

    width: Math.max(columnWidth - HomeStyle.chat.composerLeading, 0)
    implicitHeight: composerPresenter.morphs ? HomeStyle.chat.morphAreaHeight : form.implicitHeight
    // How far the mascot perched on the form rises above the composer's top:
    // what scrolls above the composer must end that much higher.
    readonly property real overhang: form.item && form.visible ? form.item.overhang : 0
    // The text form shows, or grows from the type pill.
    readonly property bool isTextMode: composerPresenter.isTextMode

    // The keyboard came to the composer from a window of ours that closed
    // (an agent's card, by its Show me).
    signal handedOver()

    // The keyboard to the form shown: the voice form's talk pill, or the
    // text form's control that had it last (its field, as it opens).
    function takeKeyboard() {
        if (form.item)
            form.item.takeFocus()
    }

    FrameDemand {
        id: frames
        clock: composer.clock
        until: composerPresenter.animationEnd
    }

    ComposerPresenter {
        id: composerPresenter
        state: composer.state
        clock: composer.clock
        now: frames.now
        columnWidth: composer.columnWidth
        reduceMotion: composer.reduceMotion
    }

    GradientEdgeBox {
        visible: composerPresenter.morphs
        x: composerPresenter.morphBox.x
        y: composer.height - HomeStyle.chat.morphAreaHeight + composerPresenter.morphBox.y
        width: composerPresenter.morphBox.width
        height: composerPresenter.morphBox.height
        fill: HomeStyle.chat.typeFillInk
    }

    Loader {
        id: form
        visible: !composerPresenter.morphs
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: composerPresenter.isTextMode ? textForm : voiceForm
        // The message sent, the field went with the keyboard it had: the
        // talk pill, the first control of the voice form, takes it as the
        // form shows, unless the user went to another control meanwhile.
        function handOver() {
            if (!composer.state.composerTakesKeyboard || !visible || !item || composerPresenter.isTextMode)
                return
            composer.state.composerTookKeyboard()
            if (!Window.activeFocusItem || !Window.activeFocusItem.activeFocusOnTab) {
                item.takeFocus()
                composer.handedOver()
            }
        }
        onLoaded: handOver()
        onVisibleChanged: handOver()
        Connections {
            target: composer.state
            function onComposerTakesKeyboardChanged() {
                form.handOver()
            }
        }
    }

    Component {
        id: voiceForm

        Row {
            readonly property real overhang: -HomeStyle.chat.voiceMascotOffset.y

            spacing: HomeStyle.chat.composerGap

            function takeFocus() {
                talkPill.takeFocus()
            }

            Column {
                spacing: HomeStyle.chat.releaseHintGap

                TalkPill {
                    id: talkPill
                    designedWidth: HomeStyle.chat.talkPillFrame.width
                    height: HomeStyle.chat.talkPillFrame.height
                    state: composer.state
                    title: composerPresenter.talkTitle

                    BlinkingMascot {
                        x: HomeStyle.chat.voiceMascotOffset.x
                        y: HomeStyle.chat.voiceMascotOffset.y
                        width: HomeStyle.chat.voiceMascotWidth
                        state: composer.state
                        clock: composer.clock
                        presenter: composerPresenter
                        seed: HomeStyle.chat.composerMascotSeed
                    }
                }
                Text {
                    leftPadding: HomeStyle.chat.releaseHintInset
                    text: composerPresenter.releaseHint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: HomeStyle.chat.releaseHintInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.chat.composerHintSize
                    font.weight: Font.Medium
                }
            }

            // The type pill: the draft's first line, or the prompt.
            Rectangle {
                width: HomeStyle.chat.typePillFrame.width
                height: HomeStyle.chat.typePillFrame.height
                radius: height / 2
                color: HomeStyle.chat.typeFillInk
                border.width: 1
                border.color: HomeStyle.chat.typeBorderInk

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: HomeStyle.chat.typePillLeading
                    anchors.rightMargin: HomeStyle.chat.typePillTrailing
                    spacing: HomeStyle.chat.talkPillSpacing

                    SymbolGlyph {
                        id: keys
                        anchors.verticalCenter: parent.verticalCenter
                        width: HomeStyle.chat.typeGlyphSize
                        height: width
                        name: "keyboard"
                        color: composerPresenter.hasDraftLine ? HomeStyle.chat.typeDraftInk : HomeStyle.secondaryInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - keys.width - parent.spacing
                        text: composerPresenter.typeLabel
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: composerPresenter.hasDraftLine ? HomeStyle.chat.typeDraftInk : HomeStyle.secondaryInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.chat.typeGlyphSize
                    }
                }
                // Named by what it does; the draft it shows is read after.
                AccessibleButton {
                    anchors.fill: parent
                    text: composerPresenter.typeName
                    Accessible.description: composerPresenter.hasDraftLine ? composerPresenter.typeLabel : ""
                    onClicked: composerPresenter.typeClicked()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }

    // The text form holds the keyboard as one scope: Tab and Shift+Tab go
    // between its microphone, the draft's buttons, the field and Send, and
    // the form goes back to the voice form once the keyboard leaves them all.
    Component {
        id: textForm

        FocusScope {
            readonly property real overhang: Math.max(-(mic.y + HomeStyle.chat.textMascotShift), 0)

            implicitWidth: textColumn.implicitWidth
            implicitHeight: textColumn.implicitHeight
            function takeFocus() {
                forceActiveFocus(Qt.TabFocusReason)
            }
            onActiveFocusChanged: {
                if (!activeFocus)
                    composer.state.leaveTextMode()
            }

            Column {
                id: textColumn
                spacing: HomeStyle.chat.fieldBoxSpacing

                Row {
                    spacing: HomeStyle.chat.fieldGap

                    Item {
                        id: mic
                        anchors.bottom: parent.bottom
                        width: HomeStyle.chat.micButtonFrame.width
                        height: HomeStyle.chat.micButtonFrame.height

                        GlassFill {
                            anchors.fill: parent
                            drawsEnabled: true
                        }
                        SymbolGlyph {
                            anchors.centerIn: parent
                            width: HomeStyle.chat.micGlyphSize
                            height: width
                            name: "mic.fill"
                            color: HomeStyle.chat.micInk
                            weight: HomeStyle.semiboldGlyph
                        }
                        TalkSwitch {
                            anchors.fill: parent
                            state: composer.state
                            text: composerPresenter.micName
                            Accessible.description: composerPresenter.talkTitle
                        }
                        BlinkingMascot {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: HomeStyle.chat.textMascotShift
                            width: HomeStyle.chat.textMascotWidth
                            state: composer.state
                            clock: composer.clock
                            presenter: composerPresenter
                            seed: HomeStyle.chat.composerMascotSeed
                        }
                    }

                    ComposerFieldBox {
                        anchors.bottom: parent.bottom
                        state: composer.state
                        presenter: composerPresenter
                        drawsFieldAsText: composer.drawsFieldAsText
                    }
                }
                Text {
                    leftPadding: HomeStyle.chat.sendHintInset
                    text: composerPresenter.sendHint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: HomeStyle.chat.hintInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.chat.composerHintSize
                    font.weight: Font.Medium
                }
            }
        }
    }
}
