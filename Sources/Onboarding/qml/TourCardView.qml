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
    // The snapshots draw the interview's field as text, since a picture has
    // no text input to show; the live card takes typing.
    property bool drawsFieldAsText: false

    implicitWidth: frame.cardWidth
    implicitHeight: frame.cardHeight

    // How much of the step shows: all of the current one once the card has
    // cross-faded to it, and what is left of the step before while it fades.
    function shown(step) {
        return frame.step === step ? frame.stepFade : frame.stepBefore === step ? 1 - frame.stepFade : 0
    }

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
            // Centred, like the other steps, while the card resizes.
            x: (card.width - width) / 2
            opacity: view.shown(2)
            visible: opacity > 0
            live: frame.step === 2
            tour: view.tour
            clock: view.clock
            drawsFieldAsText: view.drawsFieldAsText
        }

        Item {
            // The steps are laid out on the normal card's box, centred.
            x: (card.width - 500) / 2
            width: 500
            height: 571

            TourMicTestStep {
                anchors.fill: parent
                opacity: view.shown(0)
                visible: opacity > 0
                frame: frame
            }
            TourTalkStep {
                anchors.fill: parent
                opacity: view.shown(1)
                visible: opacity > 0
                frame: frame
            }
            TourDrawStep {
                anchors.fill: parent
                opacity: view.shown(3)
                visible: opacity > 0
                frame: frame
            }
            TourCircleStep {
                anchors.fill: parent
                opacity: view.shown(4)
                visible: opacity > 0
                frame: frame
            }
            TourTypeStep {
                anchors.fill: parent
                opacity: view.shown(5)
                visible: opacity > 0
                frame: frame
            }
            TourFinaleStep {
                anchors.fill: parent
                opacity: view.shown(6)
                visible: opacity > 0
                frame: frame
            }
        }

        TourButton {
            opacity: frame.continueOpacity
            visible: opacity > 0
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
