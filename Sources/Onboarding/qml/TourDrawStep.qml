import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Asking the companion to draw: the keys fade in, then the chip, which then
// warms to peach.
Item {
    id: step

    required property TourCardFrame frame

    TourStepHeading {
        width: parent.width
        title: step.frame.title
        body: step.frame.body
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
        text: step.frame.statusText
    }
}
