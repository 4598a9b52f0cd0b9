import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The body under the neck: the sidebar, the page column and the file side
// panel side by side, with the shortcuts popover and the delete question
// over them. Its bottom corners are rounded like the silhouette's.
Item {
    id: body

    required property NotchState state
    required property FrameClock clock
    required property HomeLists lists
    required property HomeWindowPresenter presenter
    required property bool drawsFieldAsText

    // The keyboard to what the user acts on next on the page shown: its
    // composer (a chat's, or the talk pill of the empty page), once the page
    // is made. Home opening, and a new chat started, hand it there: what the
    // user types then starts the message, wherever the keyboard was.
    function keyboardToPage() {
        Qt.callLater(() => {
            if (page.item && page.item.takeKeyboard)
                page.item.takeKeyboard()
        })
    }
    Component.onCompleted: keyboardToPage()

    HomeOverlaysPresenter {
        id: overlays
        state: body.state
        now: overlayFrames.now
    }
    FrameDemand {
        id: overlayFrames
        clock: body.clock
        until: overlays.animationEnd
    }

    HomeSidebarPresenter {
        id: sidebarPresenter
        state: body.state
        reduceMotion: body.presenter.reduceMotion
    }

    // The sidebar slides out of a side panel's way and back; the columns
    // take their widths at once.
    SidebarSlidePresenter {
        id: sidebarSlide
        state: body.state
        now: sidebarFrames.now
    }
    FrameDemand {
        id: sidebarFrames
        clock: body.clock
        until: sidebarSlide.animationEnd
    }

    // While the delete question asks, nothing under it takes a press, from
    // the pointer, the keyboard or a screen reader, as behind a modal dialog.
    Row {
        anchors.fill: parent
        enabled: !overlays.isDeletePending

        Item {
            // Over the page column while sliding out of its slot; in order
            // otherwise.
            z: width > 0 ? 0 : 1
            visible: sidebarSlide.showsSidebar
            width: body.presenter.sidebarWidth
            height: body.height

            Item {
                x: -sidebarSlide.sidebarShift
                width: HomeStyle.chat.sidebarWidth
                height: parent.height
                opacity: sidebarSlide.sidebarOpacity

                // Square on the right, rounded at the bottom left.
                Rectangle {
                    anchors.fill: parent
                    radius: HomeStyle.chat.bodyRadius
                    color: HomeStyle.chat.sidebarInk
                }
                Rectangle {
                    anchors.right: parent.right
                    width: parent.width / 2
                    height: parent.height
                    color: HomeStyle.chat.sidebarInk
                }

                Loader {
                    id: sidebar
                    anchors.fill: parent
                    active: sidebarSlide.showsSidebar
                    sourceComponent: HomeSidebar {
                        state: body.state
                        clock: body.clock
                        chats: body.lists.chats
                        presenter: sidebarPresenter
                        onNewChatStarted: body.keyboardToPage()
                    }
                }
            }
        }

        Item {
            id: column
            visible: width > 0
            width: body.presenter.pageWidth
            height: body.height

            // Rounded where the column meets the body's edge, square where
            // the sidebar or the side panel joins it.
            Rectangle {
                anchors.fill: parent
                radius: HomeStyle.chat.bodyRadius
                color: HomeStyle.chat.contentInk
            }
            Rectangle {
                visible: body.presenter.sidebarWidth > 0
                width: parent.width / 2
                height: parent.height
                color: HomeStyle.chat.contentInk
            }
            Rectangle {
                visible: body.presenter.sidePanelWidth > 0
                x: parent.width / 2
                width: parent.width / 2
                height: parent.height
                color: HomeStyle.chat.contentInk
            }

            Loader {
                id: page
                anchors.fill: parent
                sourceComponent: {
                    switch (body.presenter.page) {
                    case HomeWindowPresenter.Chat:
                        return chatPage
                    case HomeWindowPresenter.Empty:
                        return emptyState
                    case HomeWindowPresenter.Suggestions:
                        return suggestionsPage
                    }
                    return null
                }
            }

            CloseButton {
                visible: body.state.showsHomeChrome && body.presenter.sidePanelWidth === 0
                x: column.width - HomeStyle.chat.closeInset.x - width / 2
                y: HomeStyle.chat.closeInset.y - height / 2
                presenter: body.presenter
            }

            SidePanelToggle {
                visible: body.state.showsSidePanelToggle
                x: column.width - HomeStyle.sidePanel.toggleInset.x - width / 2
                y: HomeStyle.sidePanel.toggleInset.y - height / 2
                state: body.state
            }

            // The sidebar, and its logo with it, gives way to a side panel.
            LogoMark {
                visible: body.presenter.sidePanelWidth > 0
                x: HomeStyle.chat.logoOrigin.x
                y: HomeStyle.chat.logoOrigin.y
                state: body.state
                clock: body.clock
                presenter: sidebarPresenter
                onNewChatStarted: body.keyboardToPage()
            }
        }

        Loader {
            active: body.presenter.sidePanelWidth > 0
            visible: active
            width: body.presenter.sidePanelWidth
            height: body.height
            sourceComponent: SidePanel {
                state: body.state
            }
        }
    }

    Component {
        id: chatPage
        ChatPage {
            state: body.state
            clock: body.clock
            messages: body.lists.messages
            drawsFieldAsText: body.drawsFieldAsText
            roundsTopLeft: body.presenter.sidebarWidth === 0
            roundsTopRight: body.presenter.sidePanelWidth === 0
        }
    }

    Component {
        id: suggestionsPage
        SuggestionsPage {
            state: body.state
            clock: body.clock
            columnWidth: column.width
            columnHeight: column.height
        }
    }

    Component {
        id: emptyState
        HomeEmptyState {
            state: body.state
            clock: body.clock
            drawsFieldAsText: body.drawsFieldAsText
            roundsTopLeft: body.presenter.sidebarWidth === 0
            roundsTopRight: body.presenter.sidePanelWidth === 0
        }
    }

    // The shortcuts popover at the lower left, over a clear layer that closes
    // it on a tap. It fades in and out.
    MouseArea {
        visible: overlays.showsPopover
        enabled: body.state.isShortcutsOpen
        opacity: overlays.popoverOpacity
        anchors.fill: parent
        onClicked: body.state.isShortcutsOpen = false

        ShortcutsPopover {
            x: HomeStyle.chat.popoverOrigin.x
            y: parent.height - HomeStyle.chat.popoverOrigin.y - height
            presenter: overlays
            state: body.state
        }
    }

    Loader {
        active: overlays.isDeletePending
        anchors.fill: parent
        sourceComponent: DeleteConfirmCard {
            state: body.state
            presenter: overlays
        }
        // The question gone with the control that had the keyboard, the
        // chats take it: the row of the chat open by then, once the list
        // has lost the row deleted.
        onActiveChanged: {
            if (!active && sidebar.item)
                Qt.callLater(sidebar.item.focusChats)
        }
    }
}
