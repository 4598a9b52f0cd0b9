import QtQuick
import Velkin.Overlay

// Everything one display's overlay window shows, back to front.
Item {
    id: scene

    required property BuddyState state
    required property real displayID

    BuddyView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
    }

    AnnotationLayerView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
    }

    HighlightLayerView {
        anchors.fill: parent
        state: scene.state
        displayID: scene.displayID
    }
}
