import QtQuick
import Velkin.SettingsPages

// The frame of the cards laid over the Integrations page: 420 wide, 20 of
// padding, a rounded card with its border and shadow. It holds the keyboard
// while it shows, and Escape closes it through `cancelled`.
Item {
    id: frame

    default property alias content: body.data
    signal cancelled

    width: 420
    height: body.implicitHeight + 40

    Keys.onEscapePressed: frame.cancelled()

    KeyboardFence {
        area: frame
    }

    Rectangle {
        x: 0
        y: 8
        width: parent.width
        height: parent.height
        radius: 16
        color: SettingsStyle.black
        opacity: 0.25
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: SettingsStyle.card
        border.width: 1
        border.color: SettingsStyle.cardBorder
    }
    Column {
        id: body
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 12
    }
}
