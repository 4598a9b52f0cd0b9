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

    LogoMark {
        x: HomeStyle.logoOrigin.x
        y: HomeStyle.logoOrigin.y
        state: sidebar.state
        clock: sidebar.clock
        presenter: sidebar.presenter
    }

    SearchField {
        x: HomeStyle.searchFrame.x
        y: HomeStyle.searchFrame.y
        width: HomeStyle.searchFrame.width
        height: HomeStyle.searchFrame.height
        state: sidebar.state
        presenter: sidebar.presenter
    }

    Rectangle {
        x: HomeStyle.plusFrame.x
        y: HomeStyle.plusFrame.y
        width: HomeStyle.plusFrame.width
        height: HomeStyle.plusFrame.height
        radius: HomeStyle.searchRadius
        color: HomeStyle.searchFieldInk

        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.searchTextSize
            height: width
            name: "plus"
            color: sidebar.state.isHomeTourRunning ? HomeStyle.plusDimInk : HomeStyle.plusInk
            weight: HomeStyle.semiboldGlyph
        }
        MouseArea {
            id: plusPointer
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: sidebar.presenter.newChatClicked()
        }
        ToolTip.visible: plusPointer.containsMouse
        ToolTip.text: sidebar.presenter.newChatTip
        Accessible.role: Accessible.Button
        Accessible.name: sidebar.presenter.newChatTip
        Accessible.onPressAction: sidebar.presenter.newChatClicked()
    }

    ChatList {
        id: list
        y: HomeStyle.listTop
        width: parent.width
        height: Math.max(parent.height - HomeStyle.listTop - HomeStyle.bottomBlockHeight, 0)
        model: sidebar.chats
        state: sidebar.state
        clock: sidebar.clock
        presenter: sidebar.presenter
    }

    Rectangle {
        id: apps
        x: HomeStyle.appsLeading
        y: list.y + list.height + HomeStyle.appsGap
        width: HomeStyle.appsSize.width
        height: HomeStyle.appsSize.height
        radius: height / 2
        color: HomeStyle.appsInk

        Row {
            anchors.centerIn: parent
            spacing: HomeStyle.appsLabelSpacing

            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.appsGlyphSize
                height: width
                name: "powerplug"
                color: HomeStyle.appsLabelInk
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sidebar.presenter.appsLabel
                color: HomeStyle.appsLabelInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.sidebarTextSize
                font.weight: Font.Medium
            }
            SymbolGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: HomeStyle.appsGlyphSize
                height: width
                name: "plus"
                color: HomeStyle.appsLabelInk
                weight: HomeStyle.semiboldGlyph
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: sidebar.presenter.openApps()
        }
    }

    Rectangle {
        id: hairline
        x: HomeStyle.hairlineLeading
        y: apps.y + apps.height + HomeStyle.hairlineGap
        width: HomeStyle.hairlineWidth
        height: 1
        color: HomeStyle.hairlineInk
    }

    AccountRow {
        y: hairline.y + hairline.height + HomeStyle.accountGap
        width: parent.width
        state: sidebar.state
        presenter: sidebar.presenter
    }
}
