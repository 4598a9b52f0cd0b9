import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A notice dropping out of the notch: what happened (the output is muted,
// the microphone switched or went silent) and, for some, a button that acts
// on it through the state.
Item {
    id: view

    required property NotchState state
    required property FrameClock clock
    required property notchViewGeometry geometry
    property bool reduceMotion: false

    NotchNoticePresenter {
        id: shown
        state: view.state
        now: frames.now
        geometry: view.geometry
        reduceMotion: view.reduceMotion
    }

    FrameDemand {
        id: frames
        clock: view.clock
        until: shown.animationEnd
    }

    NotchCardReveal {
        anchors.horizontalCenter: parent.horizontalCenter
        presenter: shown
        geometry: view.geometry

        NotchNoticeCard {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: shown.hasNotice
            notice: shown
            onAction: view.state.noticeAction()
        }
    }
}
