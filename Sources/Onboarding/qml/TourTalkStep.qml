import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The first push-to-talk turn: the talk keys, what to say, and the status.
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
        text: step.frame.statusText
    }
}
