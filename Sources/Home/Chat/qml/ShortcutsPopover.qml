import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card of the current shortcuts for talking, text mode and dictation,
// with "Edit" to change them in settings; a screen reader reads each line
// whole, the action with its keys. Opened, it takes the keyboard at
// its Edit; closed while it still has it, it gives it back to what had it
// before, with a ring only where a key brought it in.
Rectangle {
    id: popover

    required property HomeOverlaysPresenter presenter
    required property NotchState state

    // The widest line of the list, which each line reports.
    property real widestLine: 0

    // Open, shown and taking input, whatever order those come in.
    readonly property bool isOpenAndShown: popover.state.isShortcutsOpen && popover.visible && popover.enabled
    // What had the keyboard when the popover took it; none once the user
    // has taken it elsewhere.
    property Item keyboardOpener: null
    property bool keyboardByKey: false

    onIsOpenAndShownChanged: {
        if (popover.isOpenAndShown) {
            const had = popover.Window.activeFocusItem
            popover.keyboardOpener = had
            popover.keyboardByKey = had !== null && had.visualFocus === true
            editButton.forceActiveFocus(popover.keyboardByKey ? Qt.TabFocusReason : Qt.OtherFocusReason)
        } else if (popover.keyboardOpener) {
            const opener = popover.keyboardOpener
            popover.keyboardOpener = null
            opener.forceActiveFocus(popover.keyboardByKey ? Qt.TabFocusReason : Qt.OtherFocusReason)
        }
    }

    width: Math.max(HomeStyle.chat.popoverMinimumWidth, header.implicitWidth, widestLine + 2 * HomeStyle.chat.shortcutListPadding)
    height: content.implicitHeight
    radius: HomeStyle.chat.popoverRadius
    color: HomeStyle.popoverInk
    border.width: 1
    border.color: HomeStyle.popoverBorderInk

    // Taps on the card stay on it.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        id: content
        width: parent.width

        Item {
            id: header
            implicitWidth: headerRow.implicitWidth + edit.width + 2 * HomeStyle.chat.popoverPadding + HomeStyle.chat.popoverPadding
            width: parent.width
            height: HomeStyle.chat.popoverHeaderHeight

            Row {
                id: headerRow
                x: HomeStyle.chat.popoverPadding
                anchors.verticalCenter: parent.verticalCenter
                spacing: HomeStyle.chat.popoverSpacing

                SymbolGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.chat.popoverGlyphSize
                    height: width
                    name: "keyboard"
                    color: HomeStyle.secondaryInk
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: popover.presenter.title
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.chat.popoverTitleSize
                    font.weight: Font.DemiBold
                }
            }

            Rectangle {
                id: edit
                anchors.right: parent.right
                anchors.rightMargin: HomeStyle.chat.popoverPadding
                anchors.verticalCenter: parent.verticalCenter
                width: editRow.implicitWidth + 2 * HomeStyle.chat.editPadding
                height: HomeStyle.chat.editHeight
                radius: height / 2
                color: HomeStyle.capsuleInk

                Row {
                    id: editRow
                    anchors.centerIn: parent
                    spacing: HomeStyle.chat.editSpacing

                    SymbolGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        width: HomeStyle.chat.editGlyphSize
                        height: width
                        name: "gearshape.rounded.fill"
                        color: HomeStyle.textInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: popover.presenter.editLabel
                        color: HomeStyle.textInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.chat.editTextSize
                        font.weight: Font.Medium
                    }
                }
                AccessibleButton {
                    id: editButton
                    anchors.fill: parent
                    text: popover.presenter.editLabel
                    onClicked: popover.presenter.edit()
                    onActiveFocusChanged: {
                        if (!activeFocus && popover.state.isShortcutsOpen)
                            popover.keyboardOpener = null
                    }

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: HomeStyle.popoverBorderInk
        }

        Column {
            id: list
            width: parent.width
            padding: HomeStyle.chat.shortcutListPadding
            spacing: HomeStyle.chat.shortcutListSpacing

            Repeater {
                model: popover.presenter.rows

                Item {
                    id: line
                    required property string title
                    required property string kind
                    required property var caps
                    required property string spoken

                    width: list.width - 2 * HomeStyle.chat.shortcutListPadding
                    Accessible.role: Accessible.StaticText
                    Accessible.name: line.spoken
                    implicitWidth: titleText.implicitWidth + HomeStyle.minimumGap + trailing.implicitWidth
                    height: trailing.implicitHeight

                    Component.onCompleted: popover.widestLine = Math.max(popover.widestLine, implicitWidth)

                    Text {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.title
                        color: HomeStyle.textInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.chat.sidebarTextSize
                        font.weight: Font.DemiBold
                    }
                    Row {
                        id: trailing
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: HomeStyle.chat.shortcutRowSpacing

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: line.kind
                            color: HomeStyle.secondaryInk
                            font.family: SharedStyle.fontFamily
                            font.pixelSize: HomeStyle.chat.sidebarTextSize
                        }
                        Repeater {
                            model: line.caps
                            Keycap {
                                required property string modelData
                                anchors.verticalCenter: parent.verticalCenter
                                label: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
