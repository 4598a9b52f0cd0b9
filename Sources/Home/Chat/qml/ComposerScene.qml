import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The composer alone for still pictures, where the page column holds it:
// on the column's ink, in from its leading edge and up from its bottom.
Rectangle {
    id: scene

    required property NotchState state
    required property FrameClock clock

    color: HomeStyle.chat.contentInk

    Composer {
        x: HomeStyle.chat.composerLeading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.chat.composerBottom
        height: implicitHeight
        state: scene.state
        clock: scene.clock
        columnWidth: scene.width
        drawsFieldAsText: true
        reduceMotion: true
    }
}
