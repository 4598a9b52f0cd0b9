import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The morning greeting dropping out of the notch: the faces of the agents
// with ideas, a greeting, how many ideas are ready, the first of them, and
// "Show me" and "Dismiss", which the state hands on.
Item {
    id: view

    required property NotchState state
    required property FrameClock clock
    required property notchViewGeometry geometry
    property bool reduceMotion: false

    MorningHelloPresenter {
        id: greeting
        state: view.state
        now: frames.now
        geometry: view.geometry
        reduceMotion: view.reduceMotion
    }

    FrameDemand {
        id: frames
        clock: view.clock
        until: greeting.animationEnd
    }

    NotchCardReveal {
        anchors.horizontalCenter: parent.horizontalCenter
        presenter: greeting
        geometry: view.geometry

        MorningHelloCard {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: greeting.hasHello
            hello: greeting
            onShowMe: view.state.helloShowMe()
            onDismiss: view.state.helloDismiss()
        }
    }
}
