import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A notch panel's content: the hover view, which turns the pointer into the
// panel's handlers, with the notch's views inside it.
NotchHoverView {
    id: panel

    required property NotchState state
    required property FrameClock clock
    required property HomeLists lists
    required property real displayID
    required property notchViewGeometry geometry

    NotchRootView {
        anchors.fill: parent
        state: panel.state
        clock: panel.clock
        lists: panel.lists
        displayID: panel.displayID
        geometry: panel.geometry
    }
}
