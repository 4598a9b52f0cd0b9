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

    // The card's frame under a name the steps' views, made inside the
    // layers, can reach past their own `frame`.
    readonly property TourCardFrame cardFrame: frame

    // As each step comes up, the keyboard goes to the control the user acts
    // on next (the control that had it went with the step before): Continue
    // when it takes presses, else the step's own control (the microphone
    // picker, the interview's pill, the closing card's Show me), else the
    // step's title, from where a screen reader reads what to do with the
    // talk keys. Continue takes it from there as it opens, unless the user
    // has moved it meanwhile.
    readonly property Item currentStep: [micStep, talkStep, interviewStep, drawStep, circleStep, typeStep,
        finaleStep][frame.step]?.view ?? null
    // The current step's view once it shows: it is made as its step shows,
    // and still there for a moment once hidden.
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

        TourStepLayer {
            id: interviewStep
            // Centred, like the other steps, while the card resizes.
            x: (card.width - width) / 2
            step: 2
            frame: frame
            content: Component {
                TourInterviewStep {
                    live: interviewStep.current
                    tour: view.tour
                    clock: view.clock
                    drawsFieldAsText: view.drawsFieldAsText
                }
            }
        }

        Item {
            // The steps are laid out on the normal card's box, centred.
            x: (card.width - 500) / 2
            width: 500
            height: 571

            TourStepLayer {
                id: micStep
                anchors.fill: parent
                step: 0
                frame: frame
                content: Component {
                    TourMicTestStep {
                        frame: view.cardFrame
                    }
                }
            }
            TourStepLayer {
                id: talkStep
                anchors.fill: parent
                step: 1
                frame: frame
                content: Component {
                    TourTalkStep {
                        frame: view.cardFrame
                    }
                }
            }
            TourStepLayer {
                id: drawStep
                anchors.fill: parent
                step: 3
                frame: frame
                content: Component {
                    TourDrawStep {
                        frame: view.cardFrame
                    }
                }
            }
            TourStepLayer {
                id: circleStep
                anchors.fill: parent
                step: 4
                frame: frame
                content: Component {
                    TourCircleStep {
                        frame: view.cardFrame
                    }
                }
            }
            TourStepLayer {
                id: typeStep
                anchors.fill: parent
                step: 5
                frame: frame
                content: Component {
                    TourTypeStep {
                        frame: view.cardFrame
                    }
                }
            }
            TourStepLayer {
                id: finaleStep
                anchors.fill: parent
                step: 6
                frame: frame
                content: Component {
                    TourFinaleStep {
                        frame: view.cardFrame
                    }
                }
            }
        }

        TourButton {
            id: continueButton
            opacity: frame.continueOpacity
            visible: opacity > 0
            enabled: frame.continueEnabled
            text: frame.continueTitle
            // Read with the question of a step that asks one.
            accessibleLabel: view.shownStep?.question ?? null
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
