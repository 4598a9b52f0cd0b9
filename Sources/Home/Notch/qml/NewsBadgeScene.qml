import QtQuick
import Velkin.Home

// The news badge as it sits beside a screen's notch, on a light ground the
// size of the badge's resting frame: for pictures of the badge.
Rectangle {
    id: scene

    required property notchViewGeometry geometry
    required property string badgeText
    required property string badgeLabel

    color: HomeStyle.notch.badgeSceneBackground
    clip: true

    NotchSilhouette {
        x: scene.geometry.notchRect.x
        y: scene.geometry.notchRect.y
        width: scene.geometry.notchRect.width
        height: scene.geometry.notchRect.height
        cornerRadius: HomeStyle.notch.badgeSceneRadius
        color: HomeStyle.notchInk
    }

    NewsBadge {
        x: scene.geometry.badgeCentre.x - width / 2
        y: scene.geometry.badgeCentre.y - height / 2
        text: scene.badgeText
        label: scene.badgeLabel
    }
}
