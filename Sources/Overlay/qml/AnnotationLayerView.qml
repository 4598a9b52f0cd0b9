import QtQuick
import Velkin.Overlay

// The assistant's outlines on one display; the whole layer fades when the
// outlines are shown or cleared.
Item {
    id: layer

    required property BuddyState state
    required property real displayID

    opacity: state.annotationsVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: OverlayStyle.annotationFade; easing.type: Easing.OutQuad } }

    FrameClock {
        id: clock
        until: canvas.redrawUntil
    }

    AnnotationCanvas {
        id: canvas
        state: layer.state
        displayID: layer.displayID
        layerSize: Qt.size(layer.width, layer.height)
        now: clock.now
    }
}
