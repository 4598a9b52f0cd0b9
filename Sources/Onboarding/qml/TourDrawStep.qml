import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Asking the companion to draw: the keys fade in, then the chip, which then
// warms to peach.
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: null

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[3] ?? ""
        body: step.frame.bodies[3] ?? ""
    }
    TourKeyRow {
        x: 250 - width / 2
        y: 270 - height / 2
        opacity: step.frame.drawKeys
        frame: step.frame
    }
    TourTwoLineChip {
        x: 250 - width / 2
        y: 352 - height / 2
        opacity: step.frame.drawChip
        warmth: step.frame.drawWarmth
        text: step.frame.drawChipText
    }
    TourStatusLine {
        x: 250 - width / 2
        y: 404 - height / 2
        // Only the current step's; the step left fades out without one.
        text: step.frame.step === 3 ? step.frame.statusText : ""
    }
}
