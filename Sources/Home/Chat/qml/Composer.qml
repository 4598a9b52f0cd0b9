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
    property bool reduceMotion: false

    width: Math.max(columnWidth - HomeStyle.composerLeading, 0)
    implicitHeight: composerPresenter.morphs ? HomeStyle.morphAreaHeight : form.implicitHeight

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
        y: composer.height - HomeStyle.morphAreaHeight + composerPresenter.morphBox.y
        width: composerPresenter.morphBox.width
        height: composerPresenter.morphBox.height
        fill: HomeStyle.typeFillInk
    }

    Loader {
        id: form
        visible: !composerPresenter.morphs
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: composerPresenter.isTextMode ? textForm : voiceForm
    }

    Component {
        id: voiceForm

        Row {
            spacing: HomeStyle.composerGap

            Column {
                spacing: HomeStyle.releaseHintGap

                TalkPill {
                    width: HomeStyle.talkPillFrame.width
                    height: HomeStyle.talkPillFrame.height
                    state: composer.state
                    title: composerPresenter.talkTitle

                    BlinkingMascot {
                        x: HomeStyle.voiceMascotOffset.x
                        y: HomeStyle.voiceMascotOffset.y
                        width: HomeStyle.voiceMascotWidth
                        state: composer.state
                        clock: composer.clock
                        presenter: composerPresenter
                        seed: HomeStyle.composerMascotSeed
                    }
                }
                Text {
                    leftPadding: HomeStyle.releaseHintInset
                    text: composerPresenter.releaseHint
                    color: HomeStyle.releaseHintInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.composerHintSize
                    font.weight: Font.Medium
                }
            }

            // The type pill: the draft's first line, or the prompt.
            Rectangle {
                width: HomeStyle.typePillFrame.width
                height: HomeStyle.typePillFrame.height
                radius: height / 2
                color: HomeStyle.typeFillInk
                border.width: 1
                border.color: HomeStyle.typeBorderInk

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: HomeStyle.typePillLeading
                    anchors.rightMargin: HomeStyle.typePillTrailing
                    spacing: HomeStyle.talkPillSpacing

                    SymbolGlyph {
                        id: keys
                        anchors.verticalCenter: parent.verticalCenter
                        width: HomeStyle.typeGlyphSize
                        height: width
                        name: "keyboard"
                        color: composerPresenter.hasDraftLine ? HomeStyle.typeDraftInk : HomeStyle.secondaryInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - keys.width - parent.spacing
                        text: composerPresenter.typeLabel
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: composerPresenter.hasDraftLine ? HomeStyle.typeDraftInk : HomeStyle.secondaryInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.typeGlyphSize
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: composerPresenter.typeClicked()
                }
            }
        }
    }

    Component {
        id: textForm

        Column {
            spacing: HomeStyle.fieldBoxSpacing

            Row {
                spacing: HomeStyle.fieldGap

                Item {
                    anchors.bottom: parent.bottom
                    width: HomeStyle.micButtonFrame.width
                    height: HomeStyle.micButtonFrame.height

                    GlassFill {
                        anchors.fill: parent
                        drawsEnabled: true
                    }
                    SymbolGlyph {
                        anchors.centerIn: parent
                        width: HomeStyle.micGlyphSize
                        height: width
                        name: "mic.fill"
                        color: HomeStyle.micInk
                        weight: HomeStyle.semiboldGlyph
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onPressed: composer.state.talk(true)
                        onReleased: composer.state.talk(false)
                        onCanceled: composer.state.talk(false)
                    }
                    BlinkingMascot {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: HomeStyle.textMascotShift
                        width: HomeStyle.textMascotWidth
                        state: composer.state
                        clock: composer.clock
                        presenter: composerPresenter
                        seed: HomeStyle.composerMascotSeed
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
                leftPadding: HomeStyle.sendHintInset
                text: composerPresenter.sendHint
                color: HomeStyle.hintInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.composerHintSize
                font.weight: Font.Medium
            }
        }
    }
}
