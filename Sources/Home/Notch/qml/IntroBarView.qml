import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The black bar of the first-run intro with the companion popping into it,
// `buddyInset` left of the bar's right end.
Item {
    id: bar

    required property NotchState state
    required property FrameClock clock
    required property real buddyInset

    IntroBarPresenter {
        id: presenter
        state: bar.state
        now: frames.now
    }

    FrameDemand {
        id: frames
        clock: bar.clock
        until: presenter.settledAt
    }

    NotchSilhouette {
        anchors.fill: parent
        cornerRadius: HomeStyle.notch.introBarRadius
        color: HomeStyle.notchInk
    }

    IntroBarBuddy {
        visible: width > 0
        width: presenter.buddySize.width
        height: presenter.buddySize.height
        x: bar.width - bar.buddyInset - width / 2
        y: (bar.height - height) / 2
        color: presenter.color
    }
}
