import QtQuick
import Velkin.Onboarding

// The companion's birth: the colour step fades and darkens while the picked
// dot's glow travels to the middle, where the triangle pops in, wobbles and
// settles.
Item {
    id: step

    required property IntroCardFrame frame

    IntroHeading {
        id: heading
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: step.frame.birthContentOpacity
        title: step.frame.colourTitle
        subtitle: step.frame.colourSubtitle
    }

    IntroColourDots {
        question: heading.titleItem
        x: 220 - width / 2
        y: 256 - height / 2
        opacity: step.frame.birthContentOpacity
        colours: step.frame.colours()
        names: step.frame.colourNames()
        picked: step.frame.pickedColour
        dimming: 1 - step.frame.birthContentOpacity
        interactive: false
    }

    BuddyGlyph {
        x: step.frame.birthGlowX - width / 2
        y: step.frame.birthGlowY - height / 2
        width: 150
        height: 150
        color: step.frame.buddyColor
        glyphOpacity: 0
        glowRadius: 75
        glowPeak: 0.35
        glowStrength: step.frame.birthGlowStrength
    }

    BuddyGlyph {
        x: 220 - width / 2
        y: 232 - height / 2
        width: 60
        height: 60
        color: step.frame.buddyColor
        glyphWidth: step.frame.triangleWidth
        glyphHeight: step.frame.triangleHeight
        glyphRotation: step.frame.triangleRotation
        glyphOpacity: step.frame.triangleOpacity
    }
}
