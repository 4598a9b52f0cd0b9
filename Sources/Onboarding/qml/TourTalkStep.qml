import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The first push-to-talk turn: the talk keys, what to say, and the status.
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: null

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[1] ?? ""
        body: step.frame.bodies[1] ?? ""
    }
    TourKeyRow {
        x: 250 - width / 2
        y: 279 - height / 2
        frame: step.frame
    }
    TourPeachChip {
        bodyWidth: 249
        x: 250 - width / 2
        y: 352 - height / 2
        text: step.frame.talkChip
    }
    TourStatusLine {
        x: 250 - width / 2
        y: 397 - height / 2
        // Only the current step's; the step left fades out without one.
        text: step.frame.step === 1 ? step.frame.statusText : ""
    }
}
