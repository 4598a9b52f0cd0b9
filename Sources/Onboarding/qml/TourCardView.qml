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

    // As each step comes up, the keyboard goes to the control the user acts
    // on next (the control that had it went with the step before): Continue
    // when it takes presses, else the step's own control (the microphone
    // picker, the interview's pill, the closing card's Show me), else the
    // step's title, from where a screen reader reads what to do with the
    // talk keys. Continue takes it from there as it opens, unless the user
    // has moved it meanwhile.
    readonly property Item currentStep: [micStep, talkStep, interviewStep, drawStep, circleStep, typeStep,
        finaleStep][frame.step] ?? null
    // The current step once it shows: it comes up faded out.
    readonly property Item shownStep: currentStep && currentStep.visible ? currentStep : null
    property Item keyboardPlace: null

    function takeKeyboard() {
        if (!view.shownStep)
            return
        view.keyboardPlace = continueButton.open ? continueButton
            : view.shownStep.firstControl ?? view.shownStep.waitingPlace
        view.keyboardPlace.forceActiveFocus()
    }

    onShownStepChanged: view.takeKeyboard()
    Component.onCompleted: view.takeKeyboard()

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
            id: interviewStep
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
                id: micStep
                anchors.fill: parent
                opacity: view.shown(0)
                visible: opacity > 0
                frame: frame
            }
            TourTalkStep {
                id: talkStep
                anchors.fill: parent
                opacity: view.shown(1)
                visible: opacity > 0
                frame: frame
            }
            TourDrawStep {
                id: drawStep
                anchors.fill: parent
                opacity: view.shown(3)
                visible: opacity > 0
                frame: frame
            }
            TourCircleStep {
                id: circleStep
                anchors.fill: parent
                opacity: view.shown(4)
                visible: opacity > 0
                frame: frame
            }
            TourTypeStep {
                id: typeStep
                anchors.fill: parent
                opacity: view.shown(5)
                visible: opacity > 0
                frame: frame
            }
            TourFinaleStep {
                id: finaleStep
                anchors.fill: parent
                opacity: view.shown(6)
                visible: opacity > 0
                frame: frame
            }
        }

        TourButton {
            id: continueButton
            opacity: frame.continueOpacity
            visible: opacity > 0
            enabled: frame.continueEnabled
            text: frame.continueTitle
            width: 106
            height: 42
            x: card.width / 2 - width / 2
            y: card.height - 44 - height / 2
            readonly property bool open: visible && enabled

            onClicked: frame.continueTapped()
            onOpenChanged: {
                if (open && view.keyboardPlace && view.keyboardPlace !== continueButton && view.keyboardPlace.activeFocus) {
                    view.keyboardPlace = continueButton
                    continueButton.forceActiveFocus()
                }
            }
        }
    }
}
