import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Text mode: the text-mode key, flashing twice every few seconds, lit while
// held and just after a tap.
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: null

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[5] ?? ""
        body: step.frame.bodies[5] ?? ""
    }
    TourKeycapView {
        x: 250 - width / 2
        y: 291.5 - height / 2
        face: step.frame.textKey
        light: step.frame.textKeyLight
        color: step.frame.buddyColor
    }
    TourSideWord {
        x: 250 - width / 2
        y: 354.5 - height / 2
        font.pixelSize: TourStyle.tapTwiceSize
        text: step.frame.tapTwice
    }
}
