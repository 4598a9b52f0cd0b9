import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The notch window of one display: the one element that applies to it now,
// in whatever frame the window has. In order: the home panel, the intro bar,
// the text box, the morning greeting, a notice, the quick peek, the resting
// mark (with the news badge and a closing pill), the drop highlight, and
// else the status pill hanging from the top. A quick peek that went is drawn
// over what follows it while it pops out.
Item {
    id: root

    required property NotchState state
    required property FrameClock clock
    required property HomeLists lists
    required property real displayID
    required property notchViewGeometry geometry

    NotchRootPresenter {
        id: choice
        state: root.state
        displayID: root.displayID
        clock: root.clock
        now: entrance.now
    }

    FrameDemand {
        id: entrance
        clock: root.clock
        until: choice.entranceEnds
    }

    NotchPillPresenter {
        id: pillState
        state: root.state
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (choice.element) {
            case NotchRootPresenter.Home:
                return home
            case NotchRootPresenter.IntroBar:
                return introBar
            case NotchRootPresenter.TextBox:
                return textBox
            case NotchRootPresenter.Hello:
                return hello
            case NotchRootPresenter.Notice:
                return notice
            case NotchRootPresenter.Peek:
                return peek
            case NotchRootPresenter.Resting:
                return resting
            case NotchRootPresenter.DropTarget:
                return dropTarget
            }
            return statusPill
        }
    }

    Loader {
        anchors.fill: parent
        active: choice.isPeekLeaving
        sourceComponent: peek
    }

    Component {
        id: home
        HomeWindowView {
            state: root.state
            clock: root.clock
            lists: root.lists
            geometry: root.geometry
            reduceMotion: root.state.reduceMotion
        }
    }

    Component {
        id: introBar
        IntroBarView {
            state: root.state
            clock: root.clock
            buddyInset: root.geometry.introBuddyInset
        }
    }

    Component {
        id: textBox
        NotchTextBox {
            state: root.state
            clock: root.clock
            reduceMotion: root.state.reduceMotion
        }
    }

    Component {
        id: hello
        MorningHelloView {
            state: root.state
            clock: root.clock
            geometry: root.geometry
            reduceMotion: root.state.reduceMotion
        }
    }

    Component {
        id: notice
        NotchNoticeView {
            state: root.state
            clock: root.clock
            geometry: root.geometry
            reduceMotion: root.state.reduceMotion
        }
    }

    Component {
        id: peek
        QuickPeekView {
            state: root.state
            clock: root.clock
            notchHeight: root.geometry.notchHeight
            transformOrigin: Item.Top
            scale: choice.peekScale
            opacity: choice.peekOpacity
        }
    }

    Component {
        id: resting
        RestingView {
            clock: root.clock
            geometry: root.geometry
            pill: pillState
            showsBadge: choice.showsBadge || choice.isBadgeLeaving
            badgeText: choice.badgeText
            previousBadgeText: choice.previousBadgeText
            badgeRoll: choice.badgeRoll
            badgeLabel: choice.badgeLabel
            badgeScale: choice.badgeScale
            badgeOpacity: choice.badgeOpacity
            showsClosingPill: choice.showsClosingPill
        }
    }

    Component {
        id: dropTarget
        NotchSilhouette {
            cornerRadius: HomeStyle.notch.dropTargetRadius
            color: HomeStyle.notchInk
            strokeColor: choice.color
            strokeWidth: HomeStyle.dropTargetStroke
        }
    }

    Component {
        id: statusPill
        Item {
            NotchStatusPillView {
                anchors.horizontalCenter: parent.horizontalCenter
                pill: pillState
                clock: root.clock
                pillSize: root.geometry.pillSize
            }
        }
    }
}
