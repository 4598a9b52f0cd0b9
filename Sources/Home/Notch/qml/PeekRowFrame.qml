import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One row of the quick peek: its content inset from both sides, highlighted
// while the pointer is over it; the whole row takes the pointer and clicks.
// A screen reader reads it as an item of the peek's list, by `name` and
// `description`, and can open it; Tab reaches it, and Return or Space opens
// it, a ring showing while the keyboard is on it.
Item {
    id: frame

    required property QuickPeekPresenter presenter
    required property int rowIndex
    required property bool hovered
    property string name
    property string description
    default property alias content: inset.data

    Accessible.role: Accessible.ListItem
    Accessible.name: frame.name
    Accessible.description: frame.description
    Accessible.focusable: true
    Accessible.onPressAction: frame.presenter.openRow(frame.rowIndex)
    activeFocusOnTab: true
    Keys.onSpacePressed: frame.presenter.openRow(frame.rowIndex)
    Keys.onReturnPressed: frame.presenter.openRow(frame.rowIndex)
    Keys.onEnterPressed: frame.presenter.openRow(frame.rowIndex)

    width: HomeStyle.notch.peekWidth
    height: HomeStyle.notch.peekRowHeight

    Rectangle {
        x: HomeStyle.notch.highlightInset
        width: parent.width - 2 * HomeStyle.notch.highlightInset
        height: parent.height
        radius: HomeStyle.highlightRadius
        color: frame.hovered ? HomeStyle.hoverInk : "transparent"

        FocusRing {
            visible: frame.activeFocus
            controlRadius: HomeStyle.highlightRadius
        }
    }

    // The content lies inside, so that the row stays under the pointer while
    // a file card in it is.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: frame.presenter.enterRow(frame.rowIndex)
        onExited: frame.presenter.leaveRow(frame.rowIndex)
        onClicked: frame.presenter.openRow(frame.rowIndex)

        Item {
            id: inset
            anchors.fill: parent
            anchors.leftMargin: HomeStyle.notch.rowInset
            anchors.rightMargin: HomeStyle.notch.rowInset
        }
    }
}
