import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The newborn companion says hi by name and asks for a home; after the
// click it winds up before flying off.
Item {
    id: step

    required property IntroCardFrame frame
    readonly property Item firstControl: home

    IntroHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        title: step.frame.greeting
        subtitle: step.frame.hiSubtitle
    }

    BuddyGlyph {
        x: 220 - width / 2
        y: 232 - height / 2
        width: 150
        height: 150
        opacity: step.frame.buddyHidden ? 0 : 1
        color: step.frame.buddyColor
        glyphWidth: step.frame.launchWidth
        glyphHeight: step.frame.launchHeight
        glowRadius: 75
        glowStrength: 1
    }

    GlassButton {
        id: home
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 38
        designedWidth: IntroStyle.homeWidth
        height: IntroStyle.buttonHeight
        text: step.frame.homeTitle
        opacity: step.frame.homeOpacity
        enabled: step.frame.homeTakesClicks
        hoverEnabled: true
        hoverScale: step.frame.homeHoverScale
        onHoveredChanged: step.frame.hoverHome(hovered)
        onClicked: step.frame.giveHome()
    }
}
