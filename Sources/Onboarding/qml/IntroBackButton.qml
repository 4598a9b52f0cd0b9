import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// "Back" with its chevron; the whole row takes clicks.
AccessibleButton {
    id: control

    required property string title
    property color color: IntroStyle.back
    property real textSize: IntroStyle.backSize

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    focusRadius: 4
    accessibleName: control.title

    contentItem: Row {
        id: row
        spacing: 4

        IntroSymbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 11
            symbol: IntroSymbol.ChevronLeft
            color: control.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            font.family: SharedStyle.fontFamily
            font.pixelSize: control.textSize
            font.weight: Font.Medium
            color: control.color
        }
    }
}
