import QtQuick
import Velkin.Home

// A notch panel's content: the hover view, which turns the pointer into the
// panel's handlers, with the notch's views inside it.
NotchHoverView {
    id: panel

    required property QtObject model
    required property real displayID
    required property real introBuddyInset
    required property size pillSize

    NotchRootView {
        anchors.fill: parent
        model: panel.model
        displayID: panel.displayID
        introBuddyInset: panel.introBuddyInset
        pillSize: panel.pillSize
    }
}
