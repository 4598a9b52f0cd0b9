import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The sidebar's list: the suggestions entry, the chats the search lists or
// the line saying none matched, and the archived section under its header.
// Still pictures draw it from the top without scrolling.
ListView {
    id: list

    required property NotchState state
    required property FrameClock clock
    required property HomeSidebarPresenter presenter

    clip: true
    interactive: !state.drawsStatically
    Accessible.role: Accessible.List
    Accessible.name: presenter.chatsName
    boundsBehavior: Flickable.StopAtBounds
    // A screen reader, Tab and the arrows take the rows in the order they
    // show, new ones and moved ones too.
    ReadingOrder {
        items: list.contentItem
    }
    // Rows that slide into new places.
    displaced: Transition {
        enabled: !list.presenter.reduceMotion && !list.state.drawsStatically
        NumberAnimation { properties: "y"; duration: HomeStyle.chat.listShiftDuration; easing.type: Easing.OutCubic }
    }

    // The row of the chat open, else the first row of a chat, takes the
    // keyboard.
    function focusOpenRow() {
        // The rows as the model has them now, the one deleted gone.
        forceLayout()
        let first = null
        for (let index = 0; index < count; ++index) {
            const entry = itemAtIndex(index)
            // Only a chat's row takes it.
            if (!entry || !entry.item || !entry.item.takeFocus)
                continue
            if (entry.isSelected) {
                entry.item.takeFocus()
                return
            }
            first = first || entry.item
        }
        if (first)
            first.takeFocus()
    }

    // The keyboard back to the row of `chatID` once a menu of it closed and
    // its action is done, or, when the row went with it (archived, say), to
    // the row that took its place at `index`, or the nearest: unless the
    // action gave the keyboard to something of its own (the rename field,
    // the delete question).
    function keyboardBackTo(chatID, index) {
        Qt.callLater(() => {
            if (Window.activeFocusItem && Window.activeFocusItem.activeFocusOnTab)
                return
            forceLayout()
            for (let at = 0; at < count; ++at) {
                const entry = itemAtIndex(at)
                if (entry && entry.chatID === chatID && entry.item && entry.item.takeFocus) {
                    if (!entry.isRenaming)
                        entry.item.takeFocus()
                    return
                }
            }
            for (let distance = 0; distance < count; ++distance) {
                for (const at of [index + distance, index - distance - 1]) {
                    const entry = at >= 0 && at < count ? itemAtIndex(at) : null
                    if (entry && entry.item && entry.item.takeFocus) {
                        entry.item.takeFocus()
                        return
                    }
                }
            }
        })
    }

    delegate: Loader {
        id: entry

        required property int index
        required property int kind
        required property string text
        required property bool isOpen
        required property string chatID
        required property string title
        required property string preview
        required property string time
        required property date createdAt
        required property bool hasUnread
        required property bool isPinned
        required property bool isArchived
        required property bool isWozzle
        required property int mood
        required property int hair
        required property int hairStyle
        required property int background
        required property int character
        required property bool isSelected
        required property bool isHovered
        required property bool isRenaming
        required property bool showsSeparator
        required property bool isInArchivedSection

        width: list.width
        sourceComponent: {
            switch (kind) {
            case ChatListItem.Suggestions:
                return suggestionsRow
            case ChatListItem.NoChatsFound:
                return noChats
            case ChatListItem.ArchivedHeader:
                return archivedHeader
            }
            return chatRow
        }

        Component {
            id: chatRow
            ChatRowView {
                state: list.state
                clock: list.clock
                presenter: list.presenter
                chatID: entry.chatID
                title: entry.title
                preview: entry.preview
                time: entry.time
                createdAt: entry.createdAt
                hasUnread: entry.hasUnread
                isPinned: entry.isPinned
                isArchived: entry.isArchived
                isWozzle: entry.isWozzle
                mood: entry.mood
                hair: entry.hair
                hairStyle: entry.hairStyle
                background: entry.background
                character: entry.character
                isSelected: entry.isSelected
                isHovered: entry.isHovered
                isRenaming: entry.isRenaming
                showsSeparator: entry.showsSeparator
                group: list
                listIndex: entry.index
                arrives: !entry.isInArchivedSection && !list.state.drawsStatically
            }
        }

        Component {
            id: suggestionsRow
            SuggestionsRow {
                width: list.width
                state: list.state
                clock: list.clock
            }
        }

        Component {
            id: noChats
            Item {
                width: list.width
                height: HomeStyle.chat.noChatsGap + line.implicitHeight

                Text {
                    id: line
                    y: HomeStyle.chat.noChatsGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: entry.text
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.chat.sidebarTextSize
                }
            }
        }

        Component {
            id: archivedHeader
            Item {
                width: list.width
                height: HomeStyle.chat.archivedHeaderHeight

                Row {
                    x: HomeStyle.chat.rowTextX
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: HomeStyle.chat.archivedSpacing

                    SymbolGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        width: HomeStyle.chat.archivedChevronSize
                        height: width
                        name: entry.isOpen ? "chevron.down" : "chevron.right"
                        color: HomeStyle.secondaryInk
                        weight: HomeStyle.semiboldGlyph
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.text
                        color: HomeStyle.secondaryInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.chat.sidebarTextSize
                        font.weight: Font.Medium
                    }
                }
                // Opens and closes the archived chats: a button to a screen
                // reader, expanded while they show.
                AccessibleButton {
                    anchors.fill: parent
                    focusRadius: HomeStyle.highlightRadius
                    text: entry.text
                    expands: true
                    isExpanded: entry.isOpen
                    onClicked: list.state.isArchivedListOpen = !list.state.isArchivedListOpen

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }
}
