import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The companion's style: two tiles and Continue, which waits for a pick and
// takes the keyboard with it, so that Return goes on after a pick by click
// or by key.
Item {
    id: step

    required property IntroCardFrame frame

    Column {
        anchors.horizontalCenter: parent.horizontalCenter

        IntroHeading {
            id: heading
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.frame.styleTitle
            subtitle: step.frame.styleSubtitle
        }
        Item {
            width: 1
            height: 22
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12.5

            Repeater {
                model: 2

                IntroStyleTile {
                    required property int index
                    style: index
                    question: heading.titleItem
                    name: step.frame.styleLabel(index)
                    picked: step.frame.pickedStyle === index
                    eyeOpenness: picked ? step.frame.pickedEyeOpenness : 1
                    artScale: picked ? step.frame.pickedArtScale : 1
                    onClicked: {
                        step.frame.pickStyle(index)
                        continueButton.forceActiveFocus()
                    }
                }
            }
        }
    }

    GlassButton {
        id: continueButton
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 38
        designedWidth: IntroStyle.continueWidth
        height: IntroStyle.buttonHeight
        text: step.frame.continueTitle
        enabled: step.frame.pickedStyle >= 0
        looksEnabled: enabled
        onClicked: step.frame.continueFromStyle()
    }
}
