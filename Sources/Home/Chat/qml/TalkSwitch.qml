import QtQuick
import Velkin.Home
import Velkin.SharedUI

// What takes a talk on the talk pills and the text form's microphone:
// pressing starts a talk and releasing, wherever the pointer is then, ends
// it; Space held does the same. Return and a screen reader's press, which
// have nothing to hold, start a talk and end it at the next press. A push
// button to a screen reader, named by what it does: it is not a setting that
// is on or off.
AccessibleButton {
    id: control

    required property NotchState state
    // A press held by the pointer or by Space, which its release ends.
    property bool isHeld: false

    onPressed: {
        control.isHeld = true
        control.state.talk(true)
    }
    onReleased: control.state.talk(false)
    onCanceled: {
        control.isHeld = false
        control.state.talk(false)
    }
    onClicked: {
        if (control.isHeld)
            control.isHeld = false
        else
            control.state.talk(!control.state.isTalkButtonHeld)
    }

    // A held key repeats as presses and releases: only the first press
    // and the last release count.
    Keys.onPressed: event => event.accepted = event.isAutoRepeat
    Keys.onReleased: event => event.accepted = event.isAutoRepeat

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
