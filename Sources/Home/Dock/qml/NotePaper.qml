import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A note's paper: its colours from top to bottom on rounded corners, over
// a soft shadow 3 points below.
Item {
    id: paper

    required property color topInk
    required property color bottomInk

    GlowRect {
        x: -glowRadius
        y: -glowRadius + 3
        width: parent.width + 2 * glowRadius
        height: parent.height + 2 * glowRadius
        radius: 10
        color: "black"
        glowRadius: 6
        glowOpacity: 0.25
        opacity: 0.25
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        antialiasing: true
        gradient: Gradient {
            GradientStop { position: 0; color: paper.topInk }
            GradientStop { position: 1; color: paper.bottomInk }
        }
    }
}
