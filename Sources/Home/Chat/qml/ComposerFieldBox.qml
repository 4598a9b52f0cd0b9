import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The text form's box: the draft's images, then the attach button, the field
// growing from one to five lines, and the send button, or the stop button
// while this chat is busy.
GradientEdgeBox {
    id: box

    required property NotchState state
    required property ComposerPresenter presenter
    required property bool drawsFieldAsText

    width: presenter.fieldBoxWidth
    height: content.height

    Column {
        id: content
        width: parent.width
        spacing: HomeStyle.chat.fieldBoxSpacing
        topPadding: box.presenter.attachmentCount > 0 ? HomeStyle.chat.thumbnailTop : 0

        Row {
            visible: box.presenter.attachmentCount > 0
            x: HomeStyle.chat.thumbnailLeading
            spacing: HomeStyle.chat.fieldBoxSpacing

            Repeater {
                model: box.presenter.attachments

                Item {
                    id: thumbnail
                    required property string attachmentID
                    required property string fileName
                    required property string removeTip

                    width: HomeStyle.chat.thumbnailSize
                    height: width

                    AttachmentPicture {
                        anchors.fill: parent
                        presenter: box.presenter
                        attachmentID: thumbnail.attachmentID
                        radius: HomeStyle.chat.thumbnailRadius

                        MouseArea {
                            id: picturePointer
                            anchors.fill: parent
                            hoverEnabled: true
                        }
                        ToolTip.visible: picturePointer.containsMouse
                        ToolTip.text: thumbnail.fileName
                    }

                    Rectangle {
                        x: parent.width - width / 2 - HomeStyle.chat.removeButtonOverhang
                        y: -height / 2 + HomeStyle.chat.removeButtonOverhang
                        width: HomeStyle.chat.removeButtonSize
                        height: width
                        radius: width / 2
                        color: HomeStyle.textInk

                        SymbolGlyph {
                            anchors.centerIn: parent
                            width: parent.width * 0.6
                            height: width
                            name: "xmark"
                            color: HomeStyle.chat.removeGlyphInk
                            weight: HomeStyle.boldGlyph
                        }
                        AccessibleButton {
                            id: removePointer
                            anchors.fill: parent
                            hoverEnabled: true
                            text: thumbnail.removeTip
                            onClicked: box.presenter.removeAttachment(thumbnail.attachmentID)

                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                        ToolTip.visible: removePointer.hovered
                        ToolTip.text: thumbnail.removeTip
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(HomeStyle.chat.fieldRowHeight, field.height)

            Rectangle {
                id: attach
                x: HomeStyle.chat.fieldRowInset
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.chat.attachButtonSize
                height: width
                radius: width / 2
                color: HomeStyle.capsuleInk

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: HomeStyle.chat.attachGlyphSize
                    height: width
                    name: "paperclip"
                    color: HomeStyle.chat.attachInk
                }
                AccessibleButton {
                    id: attachPointer
                    anchors.fill: parent
                    hoverEnabled: true
                    text: box.presenter.attachTip
                    onClicked: box.presenter.pickImages()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
                ToolTip.visible: attachPointer.hovered
                ToolTip.text: box.presenter.attachTip
            }

            Item {
                id: field
                anchors.left: attach.right
                anchors.leftMargin: HomeStyle.chat.fieldRowGap
                anchors.right: send.left
                anchors.rightMargin: HomeStyle.chat.fieldRowGap
                anchors.verticalCenter: parent.verticalCenter
                height: box.presenter.fieldLines * HomeStyle.chat.fieldLineHeight

                Loader {
                    id: fieldShown
                    anchors.fill: parent
                    sourceComponent: box.drawsFieldAsText ? staticText : liveField
                }
            }

            Item {
                id: send
                anchors.right: parent.right
                anchors.rightMargin: HomeStyle.chat.fieldRowInset
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.chat.composerSendSize
                height: width

                GlassFill {
                    anchors.fill: parent
                    visible: box.state.isBusyHere || box.presenter.canSend
                    drawsEnabled: true
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !box.state.isBusyHere && !box.presenter.canSend
                    radius: width / 2
                    color: HomeStyle.chat.sendDisabledInk
                }
                SymbolGlyph {
                    anchors.centerIn: parent
                    width: box.state.isBusyHere ? HomeStyle.chat.stopGlyphSize : HomeStyle.chat.sendGlyphSize
                    height: width
                    name: box.state.isBusyHere ? "stop.fill" : "arrow.up"
                    color: HomeStyle.selectedTitleInk
                    weight: HomeStyle.boldGlyph
                }
                // Stop and Send are two buttons, not one renamed: a screen
                // reader does not speak a control renamed in place. The
                // keyboard on Stop as the chat stops moves on to Send, or to
                // the field while there is nothing to send.
                AccessibleButton {
                    id: stopPointer
                    anchors.fill: parent
                    visible: box.state.isBusyHere
                    hoverEnabled: true
                    text: box.presenter.stopTip
                    onClicked: box.state.stop()
                    onVisibleChanged: {
                        if (visible || !activeFocus)
                            return
                        if (sendPointer.enabled)
                            sendPointer.forceActiveFocus(Qt.TabFocusReason)
                        else if (fieldShown.item && fieldShown.item.takeFocus)
                            fieldShown.item.takeFocus()
                    }

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
                AccessibleButton {
                    id: sendPointer
                    anchors.fill: parent
                    visible: !box.state.isBusyHere
                    enabled: box.presenter.canSend
                    hoverEnabled: true
                    text: box.presenter.sendTip
                    onClicked: box.state.submitDraft()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
                ToolTip.visible: stopPointer.hovered
                ToolTip.text: box.presenter.stopTip
            }
        }
    }

    Component {
        id: staticText
        Text {
            text: box.state.draft.length > 0 ? box.presenter.shownDraft : box.state.composerPlaceholder
            color: box.state.draft.length > 0 ? HomeStyle.textInk : HomeStyle.chat.fieldPlaceholderInk
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: box.presenter.fieldLines
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.chat.composerFieldTextSize
            lineHeightMode: Text.FixedHeight
            lineHeight: HomeStyle.chat.fieldLineHeight
        }
    }

    Component {
        id: liveField
        ComposerField {
            state: box.state
            presenter: box.presenter
        }
    }
}
