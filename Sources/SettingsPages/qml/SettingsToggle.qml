import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A switch that shows `isOn` as given: a click only emits clicked(), so the
// switch moves when the caller's value has changed.
SettingsButton {
    id: control

    property bool isOn

    implicitWidth: 46
    implicitHeight: 23
    focusRadius: height / 2
    Accessible.role: Accessible.CheckBox
    Accessible.checked: isOn

    background: Item {
        GlassFill {
            anchors.fill: parent
            visible: control.isOn
            drawsEnabled: true
        }
        Rectangle {
            anchors.fill: parent
            visible: !control.isOn
            radius: height / 2
            color: SettingsStyle.toggleOff
        }
        Rectangle {
            width: 18
            height: 18
            radius: 9
            x: control.isOn ? parent.width - width - 2.5 : 2.5
            anchors.verticalCenter: parent.verticalCenter
            color: control.isOn ? SettingsStyle.black : SettingsStyle.knobOff
        }
    }
}
