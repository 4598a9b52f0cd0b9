import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Circle-to-ask: the looping demonstration over a hint row of small keys.
Item {
    id: step

    required property TourCardFrame frame

    TourStepHeading {
        width: parent.width
        title: step.frame.title
        body: step.frame.body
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
                anchors.verticalCenter: parent.verticalCenter
                face: modelData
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
        text: step.frame.statusText
    }
}
