import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The chat on screen: its messages, oldest at the top, paging in older ones
// as the user scrolls up without moving the row being read and following
// the newest while the user is at the bottom; the fading band, the header
// with the chat's picture and title, the archived bar and the jump button.
Item {
    id: page

    required property NotchState state
    required property FrameClock clock
    required property ChatMessagesModel messages
    required property bool drawsFieldAsText

    ChatPagePresenter {
        id: pagePresenter
        state: page.state
    }

    ListView {
        id: list

        readonly property bool still: page.state.drawsStatically
        readonly property real fromBottom: Math.max(contentHeight + originY - contentY - height, 0)

        anchors.fill: parent
        model: page.messages
        interactive: !still
        clip: true
        cacheBuffer: height
        boundsBehavior: Flickable.StopAtBounds
        // An agent's chat opens with the agent introducing itself.
        header: Column {
            width: list.width
            topPadding: HomeStyle.messageTop

            WozzleIntro {
                x: HomeStyle.messageLeading
                width: parent.width - HomeStyle.messageLeading - HomeStyle.messageTrailing
                state: page.state
                page: pagePresenter
            }
        }
        footer: Item {
            width: list.width
            height: HomeStyle.messageBottom
        }
        delegate: MessageRowView {
            width: list.width
            presenter: pagePresenter
            state: page.state
            clock: page.clock
        }

        function report() {
            const top = itemAt(width / 2, contentY + HomeStyle.messageTop)
            pagePresenter.scrolled(fromBottom, top ? top.messageID : "")
        }
        function followIfAtBottom() {
            if (still || !page.state.isChatScrolledUp)
                positionViewAtEnd()
        }

        onContentHeightChanged: followIfAtBottom()
        onHeightChanged: followIfAtBottom()
        onCountChanged: followIfAtBottom()
        onContentYChanged: {
            if (still)
                return
            report()
            if (contentY - originY < HomeStyle.loadOlderMargin && page.messages.canFetchMore(page.messages.index(-1, -1)))
                page.messages.fetchMore(page.messages.index(-1, -1))
        }
        Component.onCompleted: positionViewAtEnd()
    }

    TopBand {
        width: parent.width
    }

    Column {
        y: HomeStyle.headerTop
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: HomeStyle.titleGap

        ChatAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            clock: page.clock
            size: HomeStyle.headerAvatarSize
            isWozzle: pagePresenter.chat.isWozzle
            hair: pagePresenter.chat.hair
            hairStyle: pagePresenter.chat.hairStyle
            background: pagePresenter.chat.background
            character: pagePresenter.chat.character
            mood: pagePresenter.chat.mood
            animates: !page.state.drawsStatically
            colorHex: page.state.colorHex
            mascotStyle: pagePresenter.mascotStyle
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: titleRow.width + 2 * HomeStyle.capsulePadding
            height: HomeStyle.capsuleHeight
            radius: height / 2
            color: HomeStyle.capsuleInk

            Row {
                id: titleRow
                anchors.centerIn: parent
                spacing: HomeStyle.labelSpacing

                Text {
                    width: Math.min(implicitWidth, HomeStyle.titleMaxWidth)
                    anchors.verticalCenter: parent.verticalCenter
                    text: pagePresenter.chat.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.titleSize
                    font.weight: Font.DemiBold
                }
                SymbolGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.smallGlyphSize
                    height: width
                    name: "chevron.right"
                    color: HomeStyle.textInk
                    weight: HomeStyle.semiboldGlyph
                }
            }

            MouseArea {
                id: titlePointer
                anchors.fill: parent
                hoverEnabled: true
                onClicked: pagePresenter.titleClicked()
            }
            ToolTip.visible: titlePointer.containsMouse
            ToolTip.text: pagePresenter.titleTooltip
        }
    }

    Row {
        visible: pagePresenter.chat.isArchived
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.archivedBarBottom
        spacing: HomeStyle.appsSpacing

        Text {
            text: pagePresenter.archivedLabel
            color: HomeStyle.hintInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.archivedTextSize
        }
        Text {
            text: pagePresenter.unarchiveLabel
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.archivedTextSize
            font.weight: Font.DemiBold

            MouseArea {
                anchors.fill: parent
                onClicked: pagePresenter.unarchive()
            }
        }
    }

    Composer {
        x: HomeStyle.composerLeading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.composerBottom
        height: implicitHeight
        state: page.state
        clock: page.clock
        columnWidth: page.width
        drawsFieldAsText: page.drawsFieldAsText
    }

    // Back to the newest message, while the user reads further up.
    Rectangle {
        visible: !list.still && page.state.isChatScrolledUp
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.jumpButtonBottom
        width: HomeStyle.jumpButtonSize
        height: width
        radius: width / 2
        color: HomeStyle.scrollDownInk

        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.smallGlyphSize
            height: width
            name: "chevron.down"
            color: HomeStyle.textInk
            weight: HomeStyle.semiboldGlyph
        }
        MouseArea {
            anchors.fill: parent
            onClicked: list.positionViewAtEnd()
        }
    }
}
