import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// One chat in the sidebar: its picture, title, time and preview, the unread
// dot, the selected or hovered background, the separator and the menu of
// its actions. A new chat arrives from a little above, fading in.
Item {
    id: row

    required property NotchState state
    required property FrameClock clock
    required property HomeSidebarPresenter presenter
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
    required property bool arrives
    // The list the row is in, which the arrow keys stay within, and the
    // row's place in it.
    property Item group: parent
    property int listIndex: -1
    // The menu was opened from the keyboard, which goes back to the row once
    // it closed and its action is done.
    property bool keyboardReturns: false
    width: HomeStyle.chat.sidebarWidth
    height: HomeStyle.chat.rowHeight

    function takeFocus() {
        pointer.forceActiveFocus(Qt.TabFocusReason)
    }

    // The menu goes before its action changes what it lists or moves the row.
    function choose(index) {
        menu.close()
        row.presenter.chooseFromMenu(row.chatID, row.isArchived, row.isPinned, row.hasUnread, index)
    }

    FrameDemand {
        id: frames
        clock: row.clock
        until: row.arrives ? row.presenter.arrivalEnds(row.createdAt) : new Date(NaN)
    }

    // The row as a list item: Return or Space opens the chat, the arrows go
    // to the rows above and below, the menu key (or Shift+F10) and the
    // pointer's right button open the menu.
    AccessibleTile {
        id: pointer
        anchors.fill: parent
        enabled: !row.isRenaming
        hoverEnabled: true
        focusRadius: HomeStyle.highlightRadius
        text: row.title
        group: row.group
        isSelected: row.isSelected
        accessibleRole: Accessible.ListItem
        Accessible.description: row.presenter.rowDescription(row.isArchived ? "" : row.time, row.preview)
        accessibleCheckable: false
        hasMenu: true
        onMenuAsked: menu.popup(pointer, 0, pointer.height)
        onClicked: row.presenter.openChat(row.chatID, row.title)
        onHoveredChanged: row.presenter.hoverChat(row.chatID, hovered)
        Keys.onMenuPressed: menu.popup(pointer, 0, pointer.height)
        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                menu.popup(pointer, 0, pointer.height)
                event.accepted = true
            }
        }
        Component.onDestruction: row.presenter.hoverChat(row.chatID, false)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: menu.popup()
        }
    }

    Item {
        id: content
        width: parent.width
        height: parent.height
        opacity: row.arrives ? row.presenter.arrivalOpacity(row.createdAt, frames.now) : 1
        y: row.arrives ? row.presenter.arrivalOffset(row.createdAt, frames.now) : 0

        Rectangle {
            visible: row.isHovered && !row.isSelected
            x: HomeStyle.chat.selectedRowX
            y: (row.height - height) / 2
            width: HomeStyle.chat.selectedRowSize.width
            height: HomeStyle.chat.selectedRowSize.height
            radius: HomeStyle.highlightRadius
            color: HomeStyle.hoverInk
        }

        // Light blue, lighter to the top left, with a light edge along the
        // top.
        SelectedRowFill {
            visible: row.isSelected
            x: HomeStyle.chat.selectedRowX
            y: (row.height - height) / 2
            width: HomeStyle.chat.selectedRowSize.width
            height: HomeStyle.chat.selectedRowSize.height
            radius: HomeStyle.highlightRadius
            topInk: HomeStyle.selectedTopInk
            bottomInk: HomeStyle.selectedBottomInk
            edgeInk: HomeStyle.selectedEdgeInk
        }

        Rectangle {
            visible: row.hasUnread
            x: HomeStyle.chat.unreadDotCentreX - width / 2
            y: (row.height - height) / 2
            width: HomeStyle.unreadDotSize
            height: width
            radius: width / 2
            color: HomeStyle.unreadInk
        }

        ChatAvatar {
            x: HomeStyle.chat.rowAvatarX
            y: (row.height - height) / 2
            clock: row.clock
            size: HomeStyle.chat.rowAvatarSize
            isWozzle: row.isWozzle
            hair: row.hair
            hairStyle: row.hairStyle
            background: row.background
            character: row.character
            mood: row.mood
            animates: !row.state.drawsStatically
            colorHex: row.state.colorHex
            mascotStyle: row.presenter.mascotStyle
        }

        Column {
            x: HomeStyle.chat.rowTextX
            y: HomeStyle.chat.rowTextTop
            width: HomeStyle.chat.rowTextWidth
            spacing: HomeStyle.chat.rowLineGap

            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, trailing.height)

                Loader {
                    active: row.isRenaming
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: RenameField {
                        state: row.state
                        initial: row.title
                        font.pixelSize: HomeStyle.sidebarTitleSize
                    }
                }

                Row {
                    visible: !row.isRenaming
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: HomeStyle.labelSpacing

                    Text {
                        id: titleText
                        width: Math.min(implicitWidth, HomeStyle.chat.rowTextWidth - trailing.width - HomeStyle.minimumGap
                            - (row.isPinned ? HomeStyle.chat.pinGlyphSize + HomeStyle.labelSpacing : 0))
                        text: row.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: row.isSelected ? HomeStyle.selectedTitleInk : HomeStyle.textInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.sidebarTitleSize
                        font.weight: Font.Bold
                    }
                    SymbolGlyph {
                        visible: row.isPinned
                        anchors.verticalCenter: parent.verticalCenter
                        width: HomeStyle.chat.pinGlyphSize
                        height: width
                        name: "pin.fill"
                        color: HomeStyle.chat.pinInk
                    }
                }

                Item {
                    id: trailing
                    visible: !row.isRenaming
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.isArchived ? unarchive.width : timeText.implicitWidth
                    height: row.isArchived ? unarchive.height : timeText.implicitHeight

                    Text {
                        id: timeText
                        visible: !row.isArchived
                        text: row.time
                        color: row.isSelected ? HomeStyle.selectedSecondaryInk : HomeStyle.secondaryInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.sidebarTimeSize
                    }

                    Rectangle {
                        id: unarchive
                        visible: row.isArchived
                        width: unarchiveText.implicitWidth + 2 * HomeStyle.chat.capsulePadding
                        height: unarchiveText.implicitHeight + HomeStyle.chat.capsulePadding
                        radius: height / 2
                        color: HomeStyle.capsuleInk

                        Text {
                            id: unarchiveText
                            anchors.centerIn: parent
                            text: row.presenter.unarchiveLabel
                            color: HomeStyle.textInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.chat.unarchiveTextSize
                            font.weight: Font.DemiBold
                        }
                        AccessibleButton {
                            anchors.fill: parent
                            text: row.presenter.unarchiveLabel
                            accessibleName: row.presenter.unarchiveName(row.title)
                            onClicked: row.presenter.unarchive(row.chatID)

                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                }
            }

            Text {
                width: parent.width
                text: row.preview
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.isSelected ? HomeStyle.selectedSecondaryInk : HomeStyle.previewInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.chat.sidebarTextSize
            }
        }

        Rectangle {
            visible: row.showsSeparator
            x: HomeStyle.chat.rowTextX
            y: row.height - 1
            width: HomeStyle.chat.rowTextWidth
            height: 1
            color: HomeStyle.chat.hairlineInk
        }
    }

    // Home closing takes the menu along; it would otherwise show again when
    // home opens.
    Connections {
        target: row.state
        function onIsExpandedChanged() {
            if (!row.state.isExpanded) {
                row.keyboardReturns = false
                menu.close()
            }
        }
    }

    // The menu is drawn inside the panel, so the panel's own key handling
    // would take its keys (a space would start a message) unless the state
    // knows it shows. A screen reader announces the menu by the chat it
    // acts on, and presses its items as the keyboard does.
    Menu {
        id: menu

        Component.onCompleted: menu.contentItem.parent.Accessible.name = Qt.binding(() => row.title)
        onAboutToShow: {
            row.state.isMenuOpen = true
            row.keyboardReturns = pointer.activeFocus
        }
        // Opened from the keyboard, it opens on its first item, which a
        // screen reader then reads; the popup itself says nothing.
        onOpened: if (row.keyboardReturns) menu.currentIndex = 0
        onAboutToHide: row.state.isMenuOpen = false
        onClosed: {
            if (row.keyboardReturns && row.group.keyboardBackTo)
                row.group.keyboardBackTo(row.chatID, row.listIndex)
            row.keyboardReturns = false
        }
        // A row that goes while its menu shows takes the menu along.
        Component.onDestruction: {
            if (menu.visible)
                row.state.isMenuOpen = false
        }

        Repeater {
            model: row.presenter.menu(row.isArchived, row.isPinned, row.hasUnread)
            MenuItem {
                required property int index
                required property string modelData
                text: modelData
                Accessible.onPressAction: triggered()
                onTriggered: row.choose(index)
            }
        }
    }
}
