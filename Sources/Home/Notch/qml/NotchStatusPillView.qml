import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The status pill of a screen's pill frame, redrawn while it moves: the
// whole time an animated mark shows, else until the pill has settled.
Item {
    id: view

    required property NotchPillPresenter pill
    required property FrameClock clock
    required property size pillSize

    implicitWidth: drawing.implicitWidth
    implicitHeight: drawing.implicitHeight

    FrameDemand {
        id: frames
        clock: view.clock
        running: view.pill.moves
        until: view.pill.settledAt
        interval: view.pill.frameInterval
    }

    NotchStatusPill {
        id: drawing
        anchors.horizontalCenter: parent.horizontalCenter
        width: implicitWidth
        height: implicitHeight
        pill: view.pill
        now: frames.now
        pillSize: view.pillSize
    }
}
