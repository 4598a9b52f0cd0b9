import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// Everything one display's overlay window shows, back to front.
Item {
    id: scene

    required property BuddyState state
    required property real displayID
    required property FrameClock clock

    BuddyView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
        clock: scene.clock
    }

    AnnotationLayerView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
        clock: scene.clock
    }

    HighlightLayerView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
        clock: scene.clock
    }
}
