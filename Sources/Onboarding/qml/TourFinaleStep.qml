import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The closing card: the companion on a faint glow, and "Show me".
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: showMe
    // Its body asks whether to show one more thing: Show me and Continue
    // answer it, and a screen reader reads them with it.
    readonly property Item question: heading.bodyText

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[6] ?? ""
        body: step.frame.bodies[6] ?? ""
    }
    Rectangle {
        x: 250 - width / 2
        y: 278.5 - height / 2
        width: 225
        height: 225
        radius: width / 2
        color: step.frame.finaleGlow
    }
    BuddyGlyph {
        x: 250 - width / 2
        y: 278.5 - height / 2
        width: 180
        height: 180
        color: step.frame.buddyColor
        glyphWidth: 70
        glyphHeight: 80
        glowRadius: 45
        glowStrength: 0.8
    }
    TourButton {
        id: showMe
        width: 107
        height: 40
        x: 250 - width / 2
        y: 387 - height / 2
        text: step.frame.showMeTitle
        accessibleLabel: step.question
        onClicked: step.frame.showMe()
    }
}
