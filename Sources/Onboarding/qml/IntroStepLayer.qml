import QtQuick
import Velkin.Onboarding

// One step's view on the card: made as the step is shown, taking clicks
// while it is the current step, and still drawn, fading out, while the card
// leaves it; let go once it is no longer drawn. Made anew rather than shown
// by `visible`: Qt 6.4 tells a screen reader of an item shown that way only
// that it shows, and a screen reader that started before finds almost
// nothing inside it, while the objects of a new view come to it one by one.
// As it comes up, the keyboard goes to the control the user acts on first:
// the view's `firstControl` (a button that waits takes it once it opens),
// else the first that Tab reaches in it. The control that had the keyboard
// went with the step before.
Item {
    id: layer

    required property int step
    required property IntroCardFrame frame
    // The step's view; its `firstControl`, where it has one, takes the
    // keyboard first.
    required property Component content

    readonly property bool current: frame.step === step

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === layer)
                return true
        }
        return false
    }

    // Made or let go once the change that shows or hides the step is over:
    // a step change comes as the step and then its start time, between
    // which the step before is neither current nor fading out, and making
    // it again for its fade would hand a screen reader its objects twice.
    function settle() {
        made.active = layer.visible
    }

    function takeKeyboard() {
        if (!layer.current || !made.item)
            return
        const first = made.item.firstControl ?? layer.nextItemInFocusChain(true)
        if (first && layer.holds(first))
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    visible: current || frame.outgoingStep === step
    enabled: current
    opacity: current ? frame.contentOpacity : frame.outgoingOpacity

    Loader {
        id: made
        anchors.fill: parent
        active: false
        sourceComponent: layer.content
        onLoaded: Qt.callLater(layer.takeKeyboard)
    }

    onVisibleChanged: Qt.callLater(layer.settle)
    Component.onCompleted: layer.settle()
    // Once the step is shown and enabled, which the same change brings.
    onCurrentChanged: Qt.callLater(layer.takeKeyboard)
}
