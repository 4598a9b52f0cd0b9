import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A switch that shows `isOn` as given: a click only emits clicked(), so the
// switch moves when the caller's value has changed. The knob slides and the
// colours cross over on the window's clock; without a clock (still
// pictures) the switch shows its new side at once. Like the window's
// buttons, a click also takes the keyboard.
AccessibleSwitch {
    id: control

    required property FrameClock clock

    implicitWidth: 46
    implicitHeight: 23
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    // Named by the row it sits in.
    accessibleName: control.text.length > 0 ? control.text : control.parent && control.parent.rowTitle ? control.parent.rowTitle : ""

    background: Item {
        GlassFill {
            anchors.fill: parent
            opacity: knob.travel
            visible: opacity > 0
            drawsEnabled: true
        }
        Rectangle {
            anchors.fill: parent
            opacity: 1 - knob.travel
            visible: opacity > 0
            radius: height / 2
            color: SettingsStyle.toggleOff
        }
        SwitchKnob {
            id: knob
            anchors.fill: parent
            clock: control.clock
            on: control.isOn
            offColor: SettingsStyle.knobOff
            onColor: SettingsStyle.black
        }
    }
}
