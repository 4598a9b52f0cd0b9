import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The left column of home: the logo, the search field and the new-chat
// button, the chat list, the "Apps" button and the account row.
Item {
    id: sidebar

    required property NotchState state
    required property FrameClock clock
    required property ChatListModel chats
    required property HomeSidebarPresenter presenter

    // The logo or the plus button started a new chat.
    signal newChatStarted()

    ScreenReaderNote {
        id: note
    }
    Connections {
        target: sidebar.presenter
        function onNoted(words) {
            note.say(words)
        }
    }

    LogoMark {
        x: HomeStyle.chat.logoOrigin.x
        y: HomeStyle.chat.logoOrigin.y
        state: sidebar.state
        clock: sidebar.clock
        presenter: sidebar.presenter
        onNewChatStarted: sidebar.newChatStarted()
    }

    SearchField {
        x: HomeStyle.chat.searchFrame.x
        y: HomeStyle.chat.searchFrame.y
        width: HomeStyle.chat.searchFrame.width
        height: HomeStyle.chat.searchFrame.height
        state: sidebar.state
        presenter: sidebar.presenter
    }

    Rectangle {
        x: HomeStyle.chat.plusFrame.x
        y: HomeStyle.chat.plusFrame.y
        width: HomeStyle.chat.plusFrame.width
        height: HomeStyle.chat.plusFrame.height
        radius: HomeStyle.chat.searchRadius
        color: HomeStyle.chat.searchFieldInk

        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.chat.searchTextSize
            height: width
            name: "plus"
            color: sidebar.state.isHomeTourRunning ? HomeStyle.chat.plusDimInk : HomeStyle.chat.plusInk
            weight: HomeStyle.semiboldGlyph
        }
        AccessibleButton {
            id: plusPointer
            anchors.fill: parent
            focusRadius: HomeStyle.chat.searchRadius
            hoverEnabled: true
            text: sidebar.presenter.newChatTip
            onClicked: {
                sidebar.presenter.newChatClicked()
                sidebar.newChatStarted()
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
        ToolTip.visible: plusPointer.hovered
        ToolTip.text: sidebar.presenter.newChatTip
    }

    // The keyboard to the chat list, unless a control has it.
    function focusChats() {
        if (!Window.activeFocusItem || !Window.activeFocusItem.activeFocusOnTab)
            list.focusOpenRow()
    }

    ChatList {
        id: list
        y: HomeStyle.chat.listTop
        width: parent.width
        height: Math.max(parent.height - HomeStyle.chat.listTop - HomeStyle.chat.bottomBlockHeight, 0)
        model: sidebar.chats
        state: sidebar.state
        clock: sidebar.clock
        presenter: sidebar.presenter
    }

    Rectangle {
        id: apps
        x: HomeStyle.chat.appsLeading
        y: list.y + list.height + HomeStyle.chat.appsGap
        width: HomeStyle.chat.appsSize.width
        height: HomeStyle.chat.appsSize.height
        radius: height / 2
        color: HomeStyle.chat.appsInk

        Row {
            anchors.centerIn: parent
            spacing: HomeStyle.chat.appsLabelSpacing

            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.chat.appsGlyphSize
                height: width
                name: "powerplug"
                color: HomeStyle.chat.appsLabelInk
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sidebar.presenter.appsLabel
                color: HomeStyle.chat.appsLabelInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.chat.sidebarTextSize
                font.weight: Font.Medium
            }
            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.chat.appsGlyphSize
                height: width
                name: "plus"
                color: HomeStyle.chat.appsLabelInk
                weight: HomeStyle.semiboldGlyph
            }
        }
        AccessibleButton {
            anchors.fill: parent
            text: sidebar.presenter.appsLabel
            onClicked: sidebar.presenter.openApps()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    Rectangle {
        id: hairline
        x: HomeStyle.chat.hairlineLeading
        y: apps.y + apps.height + HomeStyle.chat.hairlineGap
        width: HomeStyle.chat.hairlineWidth
        height: 1
        color: HomeStyle.chat.hairlineInk
    }

    AccountRow {
        y: hairline.y + hairline.height + HomeStyle.chat.accountGap
        width: parent.width
        state: sidebar.state
        presenter: sidebar.presenter
    }
}
