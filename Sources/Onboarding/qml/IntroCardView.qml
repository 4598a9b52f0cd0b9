import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The intro card: the current step's view over the card's background, with
// Back on the survey, style and colour steps. A step change fades the old
// step out as the new one fades in; the card springs to full size once its
// window has shown it. A scope for the keyboard, so that Return still goes
// on once a control that had the keyboard has gone with its step.
FocusScope {
    id: view
    required property IntroModel intro
    required property FrameClock clock
    // The snapshots paint the opaque card; the window lets its backdrop show.
    property bool paintsFlatBackground: false

    implicitWidth: IntroStyle.cardWidth
    implicitHeight: frame.cardHeight
    focus: true
    // The card's frame under a name the steps' views, made inside the
    // layers, can reach past their own `frame`.
    readonly property IntroCardFrame cardFrame: frame

    Keys.onReturnPressed: frame.confirm()
    Keys.onEnterPressed: frame.confirm()

    FrameDemand {
        id: frames
        clock: view.clock
        until: frame.animationEnd
    }

    IntroCardFrame {
        id: frame
        model: view.intro
        now: frames.now
    }

    Item {
        anchors.fill: parent
        scale: frame.cardScale

        Rectangle {
            anchors.fill: parent
            radius: IntroStyle.cardRadius
            color: view.paintsFlatBackground ? IntroStyle.flatCard : IntroStyle.cardFill
            border.color: IntroStyle.hairline
            border.width: 0.5
        }

        Item {
            anchors.fill: parent

            IntroStepLayer {
                anchors.fill: parent
                step: 0
                frame: frame
                content: Component {
                    IntroWelcomeStep {
                        frame: view.cardFrame
                    }
                }
            }
            IntroStepLayer {
                anchors.fill: parent
                step: 1
                frame: frame
                content: Component {
                    IntroSurveyStep {
                        frame: view.cardFrame
                    }
                }
            }
            IntroStepLayer {
                anchors.fill: parent
                step: 2
                frame: frame
                content: Component {
                    IntroStyleStep {
                        frame: view.cardFrame
                    }
                }
            }
            IntroStepLayer {
                anchors.fill: parent
                step: 3
                frame: frame
                content: Component {
                    IntroColourStep {
                        frame: view.cardFrame
                    }
                }
            }
            IntroStepLayer {
                anchors.fill: parent
                step: 4
                frame: frame
                content: Component {
                    IntroBirthStep {
                        frame: view.cardFrame
                    }
                }
            }
            IntroStepLayer {
                anchors.fill: parent
                step: 5
                frame: frame
                content: Component {
                    IntroHiStep {
                        frame: view.cardFrame
                    }
                }
            }
        }

        // Made as it shows, as the steps are, so that a screen reader that
        // read the welcome step finds it on the later ones.
        ShownLayer {
            x: 28.5
            y: 26
            visible: frame.backOpacity > 0
            opacity: frame.backOpacity
            content: Component {
                IntroBackButton {
                    title: frame.backTitle
                    enabled: frame.showsBack
                    onClicked: frame.back()
                }
            }
        }
    }
}
