import QtQuick
import Velkin.Onboarding

// One step's view on the card, made as the step is shown (see ShownLayer),
// taking clicks while it is the current step, and still drawn, fading out,
// while the card leaves it. As it comes up, the keyboard goes to the control
// the user acts on first: the view's `firstControl` (a button that waits
// takes it once it opens), else the first that Tab reaches in it. The
// control that had the keyboard went with the step before.
ShownLayer {
    id: layer

    required property int step
    required property IntroCardFrame frame

    readonly property bool current: frame.step === step

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === layer)
                return true
        }
        return false
    }

    function takeKeyboard() {
        if (!layer.current || !layer.view)
            return
        const first = layer.view.firstControl ?? layer.nextItemInFocusChain(true)
        if (first && layer.holds(first))
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    visible: current || frame.outgoingStep === step
    enabled: current
    opacity: current ? frame.contentOpacity : frame.outgoingOpacity

    onViewChanged: Qt.callLater(layer.takeKeyboard)
    // Once the step is shown and enabled, which the same change brings.
    onCurrentChanged: Qt.callLater(layer.takeKeyboard)
}
