import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The home window: the black silhouette hanging from the notch, growing out
// of it while it opens and shrinking back while it closes, with the body
// (sidebar, page column, side panel and their overlays) under the neck, the
// listening dot in the neck, the drop outline and the resize handles.
Item {
    id: window

    required property NotchState state
    required property FrameClock clock
    required property HomeLists lists
    required property notchViewGeometry geometry
    property bool reduceMotion: false
    // Still pictures draw the composer's field as plain text.
    property bool drawsFieldAsText: false

    FrameDemand {
        id: frames
        clock: window.clock
        until: presenter.animationEnd
    }

    HomeWindowPresenter {
        id: presenter
        state: window.state
        now: frames.now
        windowSize: Qt.size(window.width, window.height)
        neckSize: window.geometry.neckSize
        reduceMotion: window.reduceMotion
    }

    HomeNoticePresenter {
        id: homeNotice
        state: window.state
        now: frames.now
        reduceMotion: true
    }

    // What the reveal shows: a rectangle of its size hanging from the top
    // centre. The silhouette rounds its corners itself.
    Item {
        id: reveal
        anchors.horizontalCenter: parent.horizontalCenter
        width: presenter.revealedSize.width
        height: presenter.revealedSize.height
        clip: true

        Item {
            x: (reveal.width - window.width) / 2
            width: window.width
            height: window.height

            HomeShape {
                anchors.fill: parent
                neckWidth: presenter.neckSize.width
                neckHeight: presenter.neckSize.height
                color: HomeStyle.notchInk
                maskSize: presenter.revealedSize
                maskRadius: presenter.maskRadius
            }

            Rectangle {
                visible: presenter.showsGlow
                anchors.horizontalCenter: parent.horizontalCenter
                width: presenter.revealedSize.width
                height: presenter.revealedSize.height
                radius: presenter.maskRadius
                gradient: Gradient {
                    GradientStop { position: 0; color: HomeStyle.notchInk }
                    GradientStop { position: 1; color: HomeStyle.chat.contentInk }
                }
            }

            HomeBody {
                y: presenter.neckSize.height
                width: presenter.bodySize.width
                height: presenter.bodySize.height
                opacity: presenter.showsBody ? 1 : 0
                visible: presenter.showsBody
                state: window.state
                clock: window.clock
                lists: window.lists
                presenter: presenter
                drawsFieldAsText: window.drawsFieldAsText
            }

            // What the notch would have told had home not been open (a
            // save that failed, a press with nothing to hear it), under the
            // neck over the body.
            NotchNoticeCard {
                visible: homeNotice.hasNotice && presenter.showsBody
                anchors.horizontalCenter: parent.horizontalCenter
                y: presenter.neckSize.height + HomeStyle.notch.cardPadding
                notice: homeNotice
                onAction: window.state.homeNoticeAction()
            }

            ListeningDot {
                visible: presenter.showsListeningDot
                x: (parent.width - width) / 2
                y: (presenter.neckSize.height - height) / 2
            }

            HomeShape {
                visible: window.state.isDropTarget
                anchors.fill: parent
                neckWidth: presenter.neckSize.width
                neckHeight: presenter.neckSize.height
                color: "transparent"
                strokeColor: window.state.colorHex
                strokeWidth: HomeStyle.dropTargetStroke
            }

            HomeResizeHandles {
                visible: !presenter.isClosing
                anchors.fill: parent
                presenter: presenter
            }
        }
    }
}
