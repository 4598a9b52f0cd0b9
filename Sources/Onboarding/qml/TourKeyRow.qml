import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The talk shortcut as large keycaps between "Hold" and "and say"; the words
// stand outside the row, so the keycaps alone are centred where it is put.
Item {
    id: keyRow

    required property TourCardFrame frame

    implicitWidth: keys.implicitWidth
    implicitHeight: keys.implicitHeight

    // Before the keycaps, so that a screen reader reads the row in its order.
    TourSideWord {
        anchors.right: keys.left
        anchors.rightMargin: 10.5
        anchors.verticalCenter: keys.verticalCenter
        text: keyRow.frame.holdWord
    }

    Row {
        id: keys
        spacing: 10

        Repeater {
            model: keyRow.frame.talkKeys

            TourKeycapView {
                required property var modelData
                required property int index
                face: modelData
                light: keyRow.frame.talkLights[index] ?? 0
                color: keyRow.frame.buddyColor
            }
        }
    }
    TourSideWord {
        anchors.left: keys.right
        anchors.leftMargin: 10.5
        anchors.verticalCenter: keys.verticalCenter
        text: keyRow.frame.andSayWord
    }
}
