import QtQuick
import Velkin.SharedUI

// A button on the glass capsule, its label centred. `looksEnabled` chooses
// the enabled or the disabled look without stopping presses (disable the
// button itself where it must not act); `hoverScale` grows the whole button
// about its centre, easing out to each new value. It is `designedWidth`
// wide, or wider where its label needs the glass style's room at each end.
AccessibleButton {
    id: control

    property bool looksEnabled: true
    property real hoverScale: 1
    property real designedWidth: 0

    implicitWidth: GlassStyle.fittedWidth(designedWidth, contentItem.implicitWidth)
    implicitHeight: GlassStyle.defaultHeight
    scale: hoverScale
    containmentMask: fill

    Behavior on scale {
        NumberAnimation {
            duration: GlassStyle.hoverDuration
            easing.type: Easing.OutCubic
        }
    }

    background: GlassFill {
        id: fill
        drawsEnabled: control.looksEnabled
    }

    contentItem: Text {
        text: control.text
        font: GlassStyle.labelFont
        color: control.looksEnabled ? GlassStyle.labelColor : GlassStyle.disabledLabelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
