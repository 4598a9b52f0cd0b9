import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Circle-to-ask: the looping demonstration over a hint row of small keys.
Item {
    id: step

    required property TourCardFrame frame
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: null

    TourStepHeading {
        id: heading
        width: parent.width
        title: step.frame.titles[4] ?? ""
        body: step.frame.bodies[4] ?? ""
    }
    TourCircleDemo {
        x: 250 - width / 2
        y: 281 - height / 2
        frame: step.frame
    }
    Row {
        x: 250 - width / 2
        y: 410.5 - height / 2
        spacing: 7

        TourSideWord {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: TourStyle.hintWordSize
            text: step.frame.holdWord
        }
        Repeater {
            model: step.frame.talkKeys

            TourKeycapView {
                required property var modelData
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                face: modelData
                light: step.frame.talkLights[index] ?? 0
                color: step.frame.buddyColor
                size: 44
                radius: 8
                glyphSize: 14
                labelSize: 9
            }
        }
        TourSideWord {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: TourStyle.hintWordSize
            text: step.frame.andWord
        }
        TourScribbleTile {
            anchors.verticalCenter: parent.verticalCenter
            color: step.frame.buddyColor
        }
        TourSideWord {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: TourStyle.hintWordSize
            text: step.frame.highlightThenAsk
        }
    }
    TourStatusLine {
        x: 250 - width / 2
        y: 450 - height / 2
        // Only the current step's; the step left fades out without one.
        text: step.frame.step === 4 ? step.frame.statusText : ""
    }
}
