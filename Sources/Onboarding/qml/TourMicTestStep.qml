import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The microphone test: the live level meter, the phrase to say, the
// microphone in use and, when the meter could not start, why.
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: picker

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[0] ?? ""
        body: step.frame.bodies[0] ?? ""
    }
    LevelBarsView {
        x: 250 - width / 2
        y: 272 - height / 2
        width: 234
        height: 64
        level: step.frame.level
        lights: step.frame.barLights
        color: step.frame.buddyColor
    }
    TourPeachChip {
        bodyWidth: 212
        x: 250 - width / 2
        y: 377 - height / 2
        text: step.frame.micChip
    }
    TourMicPicker {
        id: picker
        x: 250 - width / 2
        y: 434 - height / 2
        frame: step.frame
    }
    TourStatusLine {
        x: 250 - width / 2
        y: 474.5 - height / 2
        visible: step.frame.micFailed
        text: step.frame.micFailedLine
    }
}
