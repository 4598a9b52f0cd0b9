import QtQuick
import Velkin.Onboarding

// One step's view on the card: shown and taking clicks while it is the
// current step, and still drawn, fading out, while the card leaves it.
Item {
    required property int step
    required property IntroCardFrame frame

    readonly property bool current: frame.step === step

    visible: current || frame.outgoingStep === step
    enabled: current
    opacity: current ? frame.contentOpacity : frame.outgoingOpacity
}
