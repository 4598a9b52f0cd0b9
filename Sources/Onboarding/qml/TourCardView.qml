import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The tour card: the header with Back, the progress dots, the sound toggle
// and the skip link over the current step, and Continue at the bottom.
Item {
    id: view

    required property TourModel tour
    required property FrameClock clock
    // The snapshots paint the opaque card; the window lets its backdrop show.
    property bool paintsFlatBackground: false

    implicitWidth: frame.cardWidth
    implicitHeight: frame.cardHeight

    FrameDemand {
        id: frames
        clock: view.clock
        running: frame.moving
        interval: frame.frameInterval
        until: frame.animationEnd
    }

    TourCardFrame {
        id: frame
        model: view.tour
        now: frames.now
    }

    Item {
        id: card
        anchors.centerIn: parent
        width: frame.cardWidth
        height: frame.cardHeight

        Rectangle {
            anchors.fill: parent
            radius: TourStyle.cardRadius
            color: view.paintsFlatBackground ? TourStyle.flatCard : TourStyle.cardFill
            border.color: TourStyle.hairline
            border.width: 0.5
        }

        TourHeader {
            y: 27
            width: card.width
            frame: frame
        }

        TourInterviewStep {
            visible: frame.step === 2
            tour: view.tour
            clock: view.clock
            drawsFieldAsText: view.paintsFlatBackground
        }

        Item {
            // The steps are laid out on the normal card's box, centred.
            x: (card.width - 500) / 2
            width: 500
            height: 571

            TourMicTestStep {
                anchors.fill: parent
                visible: frame.step === 0
                frame: frame
            }
            TourTalkStep {
                anchors.fill: parent
                visible: frame.step === 1
                frame: frame
            }
            TourDrawStep {
                anchors.fill: parent
                visible: frame.step === 3
                frame: frame
            }
            TourCircleStep {
                anchors.fill: parent
                visible: frame.step === 4
                frame: frame
            }
            TourTypeStep {
                anchors.fill: parent
                visible: frame.step === 5
                frame: frame
            }
            TourFinaleStep {
                anchors.fill: parent
                visible: frame.step === 6
                frame: frame
            }
        }

        TourButton {
            visible: frame.showsContinue
            enabled: frame.continueEnabled
            text: frame.continueTitle
            width: 106
            height: 42
            x: card.width / 2 - width / 2
            y: card.height - 44 - height / 2
            onClicked: frame.continueTapped()
        }
    }
}
