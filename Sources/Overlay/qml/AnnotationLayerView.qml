import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// The assistant's outlines on one display; the whole layer fades when the
// outlines are shown or cleared.
Item {
    id: layer

    required property BuddyState state
    required property real displayID
    required property FrameClock clock

    opacity: state.annotationsVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: OverlayStyle.annotationFade; easing.type: Easing.OutQuad } }

    FrameDemand {
        id: frames
        clock: layer.clock
        until: canvas.redrawUntil
    }

    AnnotationCanvas {
        id: canvas
        state: layer.state
        displayID: layer.displayID
        layerSize: Qt.size(layer.width, layer.height)
        now: frames.now
    }
}
