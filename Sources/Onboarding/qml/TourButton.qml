import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The card's buttons: the glossy capsule with a black label while enabled, a
// grey-blue capsule with a dark label while not; darker while pressed, with
// the pointing hand over an enabled button.
AccessibleButton {
    id: control

    containmentMask: glass

    background: Item {
        GlassFill {
            id: glass
            anchors.fill: parent
            visible: control.enabled
        }
        Rectangle {
            anchors.fill: parent
            visible: !control.enabled
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: TourStyle.disabledButtonTop }
                GradientStop { position: 1; color: TourStyle.disabledButtonBottom }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: TourStyle.buttonLabel
            opacity: control.enabled && control.pressed ? 0.08 : 0
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font.family: SharedStyle.fontFamily
        font.pixelSize: TourStyle.buttonLabelSize
        font.weight: Font.DemiBold
        color: control.enabled ? TourStyle.buttonLabel : TourStyle.disabledLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
