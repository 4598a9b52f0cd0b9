import QtQuick
import Velkin.SettingsPages

// The white capsule button that ends settings rows. `looksEnabled` only sets
// the look; a button that must not act is also disabled.
SettingsButton {
    id: control

    property bool looksEnabled: enabled
    property real fontSize: SettingsStyle.buttonTextSize
    property real sidePadding: 15
    property real capsuleHeight: 29.5

    implicitWidth: label.implicitWidth + 2 * sidePadding
    implicitHeight: capsuleHeight
    focusRadius: height / 2
    opacity: !looksEnabled ? 0.5 : (pressed ? 0.85 : 1)

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: height / 2
            color: SettingsStyle.black
            opacity: 0.35
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            border.width: 1
            border.color: SettingsStyle.whiteEdge
            gradient: Gradient {
                GradientStop { position: 0; color: SettingsStyle.whiteTop }
                GradientStop { position: 1; color: SettingsStyle.whiteBottom }
            }
        }
    }
    contentItem: SettingsLabel {
        id: label
        readsAlone: false
        text: control.text
        size: control.fontSize
        weight: Font.DemiBold
        color: SettingsStyle.darkLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
