import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The sidebar's logo, blinking by its schedule while it is on screen; a
// click starts a new chat, which is what a screen reader calls it.
Item {
    id: logo

    required property NotchState state
    required property FrameClock clock
    required property HomeSidebarPresenter presenter

    // A click started a new chat.
    signal newChatStarted()

    width: HomeStyle.chat.logoSize.width
    height: HomeStyle.chat.logoSize.height

    FrameDemand {
        id: frames
        clock: logo.clock
        running: !logo.state.drawsStatically
        interval: HomeStyle.chat.logoFrameInterval
    }

    LogoGlyph {
        anchors.fill: parent
        isFlat: logo.presenter.isLogoFlat(frames.now)
        color: HomeStyle.chat.logoInk
        lineWidth: HomeStyle.chat.logoLineWidth
    }

    // The pointer's way to a new chat beside the plus button, which is the
    // keyboard's and the screen reader's: one control of that name, not two.
    AccessibleButton {
        anchors.fill: parent
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        focusRadius: HomeStyle.highlightRadius
        text: logo.presenter.newChatTip
        onClicked: {
            logo.presenter.logoClicked()
            logo.newChatStarted()
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
