import QtQuick
import Velkin.Onboarding

// The companion's colour: four dots that come in below the heading.
Item {
    id: step

    required property IntroCardFrame frame

    IntroHeading {
        id: heading
        anchors.horizontalCenter: parent.horizontalCenter
        title: step.frame.colourTitle
        subtitle: step.frame.colourSubtitle
    }

    IntroColourDots {
        question: heading.titleItem
        x: 220 - width / 2
        y: 256 - height / 2 + step.frame.dotsOffset
        opacity: step.frame.dotsOpacity
        scale: step.frame.dotsScale
        colours: step.frame.colours()
        names: step.frame.colourNames()
        picked: step.frame.pickedColour
        previous: step.frame.previousColour
        moved: step.frame.colourPick
        onPick: hex => step.frame.pickColour(hex)
    }
}
