import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// The user's highlight trail, the ring around the pointer and click rings
// on one display.
Item {
    id: layer

    required property BuddyState state
    required property real displayID
    required property FrameClock clock

    FrameDemand {
        id: frames
        clock: layer.clock
        running: canvas.animating
    }

    HighlightCanvas {
        id: canvas
        state: layer.state
        displayID: layer.displayID
        layerSize: Qt.size(layer.width, layer.height)
        now: frames.now
    }
}
