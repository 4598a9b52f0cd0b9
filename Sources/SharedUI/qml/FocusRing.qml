import QtQuick
import Velkin.SharedUI

// The ring around a control while the keyboard is on it, laid over the
// control (its parent) a little outside its edge; `controlRadius` is the
// corner radius of the control's own shape.
Rectangle {
    property real controlRadius

    anchors.fill: parent
    anchors.margins: -SharedStyle.focusRingOutset
    radius: controlRadius + SharedStyle.focusRingOutset
    color: "transparent"
    border.width: SharedStyle.focusRingWidth
    border.color: SharedStyle.focusRing
    z: 10
}
