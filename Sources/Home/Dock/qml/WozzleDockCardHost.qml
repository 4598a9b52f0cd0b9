import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card window's content: the card of the agent the dock shows, in the
// window's top right corner with room around it for its shadow; nothing
// while no card shows. The card fades and grows in from its top right
// corner, nearest the face, and goes the same way.
Item {
    id: host

    required property WozzleDockState state
    required property FrameClock clock
    // The card's own height at its ideal size, which the window is sized to.
    readonly property real cardHeight: card.visible ? card.implicitHeight : 0

    implicitWidth: HomeStyle.dock.cardWidth + 2 * HomeStyle.dock.hostMargin
    implicitHeight: cardHeight + 2 * HomeStyle.dock.hostMargin

    // The window took the keyboard for the card shown.
    function takeKeyboard(chatID) {
        card.takeKeyboard()
    }

    FrameDemand {
        id: frames
        clock: host.clock
        until: presenter.animationEnd
    }

    DockCardPresenter {
        id: presenter
        state: host.state
        now: frames.now
    }

    WozzleDockCardView {
        id: card
        visible: presenter.isShown
        opacity: presenter.cardOpacity
        transform: Scale {
            origin.x: card.width
            xScale: presenter.cardScale
            yScale: presenter.cardScale
        }
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: HomeStyle.dock.hostMargin
        state: host.state
        clock: host.clock
        card: presenter
    }
}
