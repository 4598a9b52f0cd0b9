import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The state's notice card alone for still pictures, on black with a margin
// round it; its button does nothing.
Rectangle {
    id: scene

    required property NotchState state
    required property FrameClock clock

    color: HomeStyle.notchInk

    NotchNoticePresenter {
        id: shown
        state: scene.state
        now: scene.clock.now
        reduceMotion: true
    }

    NotchNoticeCard {
        anchors.centerIn: parent
        notice: shown
    }
}
