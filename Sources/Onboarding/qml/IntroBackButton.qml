import QtQuick
import QtQuick.Templates as T
import Velkin.Onboarding
import Velkin.SharedUI

// "Back" with its chevron; the whole row takes clicks.
T.AbstractButton {
    id: control

    required property string title

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    contentItem: Row {
        id: row
        spacing: 4

        IntroSymbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 11
            symbol: IntroSymbol.ChevronLeft
            color: IntroStyle.back
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            font.family: SharedStyle.fontFamily
            font.pixelSize: IntroStyle.backSize
            font.weight: Font.Medium
            color: IntroStyle.back
        }
    }
}
