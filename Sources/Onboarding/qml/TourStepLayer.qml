import QtQuick
import Velkin.Onboarding

// One step's view on the tour card, made as the step is shown (see
// ShownLayer): all of it once the card has cross-faded to it, and what is
// left of the step before while it fades.
ShownLayer {
    required property int step
    required property TourCardFrame frame

    readonly property bool current: frame.step === step

    opacity: current ? frame.stepFade : frame.stepBefore === step ? 1 - frame.stepFade : 0
    visible: opacity > 0
}
