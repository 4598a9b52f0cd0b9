import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The notch at rest: the mark, the news badge beside it while there is news,
// and over them a pill that is still closing. Mark and badge are placed in
// the badge's resting frame, centred in whatever width the window has.
Item {
    id: resting

    required property FrameClock clock
    required property notchViewGeometry geometry
    required property NotchPillPresenter pill
    required property bool showsBadge
    required property string badgeText
    required property string previousBadgeText
    required property real badgeRoll
    required property string badgeLabel
    required property real badgeScale
    required property real badgeOpacity
    required property bool showsClosingPill

    readonly property real offset: (width - geometry.badgeFrameWidth) * 0.5

    RestingMark {
        anchors.fill: parent
        notchRect: Qt.rect(resting.geometry.notchRect.x + resting.offset, resting.geometry.notchRect.y,
                           resting.geometry.notchRect.width, resting.geometry.notchRect.height)
    }

    NewsBadge {
        visible: resting.showsBadge
        x: resting.geometry.badgeCentre.x + resting.offset - width / 2
        y: resting.geometry.badgeCentre.y - height / 2
        text: resting.badgeText
        previousText: resting.previousBadgeText
        roll: resting.badgeRoll
        label: resting.badgeLabel
        scale: resting.badgeScale
        opacity: resting.badgeOpacity
    }

    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        active: resting.showsClosingPill
        sourceComponent: NotchStatusPillView {
            pill: resting.pill
            clock: resting.clock
            pillSize: resting.geometry.pillSize
        }
    }
}
