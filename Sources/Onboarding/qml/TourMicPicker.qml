import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The microphone in use, as a button that opens the microphone menu.
AccessibleButton {
    id: picker

    required property TourCardFrame frame

    implicitWidth: 234
    implicitHeight: 39
    focusRadius: 8
    // Named by what it does; the microphone it shows is read after.
    accessibleName: picker.frame.micPickerName
    Accessible.description: picker.frame.micLabel

    background: Rectangle {
        radius: 8
        color: TourStyle.pickerFill
        border.color: TourStyle.pickerEdge
        border.width: 1
    }

    contentItem: Item {
        Row {
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            TourSymbol {
                id: mic
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 14
                symbol: TourSymbol.Microphone
                color: TourStyle.pickerIcon
                weight: 1.3
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - mic.width - chevron.width - 2 * parent.spacing
                text: picker.frame.micLabel
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.family: SharedStyle.fontFamily
                font.pixelSize: TourStyle.pickerNameSize
                font.weight: Font.DemiBold
                color: TourStyle.title
            }
            TourSymbol {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 11
                symbol: TourSymbol.ChevronUpDown
                color: TourStyle.pickerChevron
                weight: 1.4
            }
        }
    }

    onClicked: picker.frame.openMicMenu()
}
