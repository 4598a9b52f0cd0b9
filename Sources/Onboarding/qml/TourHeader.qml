import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The card's header row: Back on the left, the sound toggle and the skip
// link on the right, the progress dots centred over them.
Item {
    id: header

    required property TourCardFrame frame

    height: 20

    IntroBackButton {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        opacity: header.frame.backOpacity
        visible: opacity > 0
        title: header.frame.backTitle
        color: TourStyle.back
        textSize: TourStyle.smallTextSize
        onClicked: header.frame.back()
    }

    TourDotsView {
        anchors.centerIn: parent
        width: 140
        height: 10
        current: header.frame.step
        before: header.frame.stepBefore
        moved: header.frame.stepFade
        pillLower: header.frame.pillLower
        pillUpper: header.frame.pillUpper
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: skip.visible ? 22 : 19.5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 19.5

        AccessibleSwitch {
            anchors.verticalCenter: parent.verticalCenter
            opacity: header.frame.soundOpacity
            accessibleName: header.frame.soundTitle
            isOn: !header.frame.isSpeechMuted
            visible: opacity > 0
            implicitWidth: 16
            implicitHeight: 16
            contentItem: SoundGlyph {
                muted: header.frame.isSpeechMuted
            }
            onClicked: header.frame.toggleSound()
        }

        AccessibleButton {
            id: skip
            focusRadius: 4
            text: header.frame.skipTitle
            anchors.verticalCenter: parent.verticalCenter
            opacity: header.frame.skipOpacity
            visible: opacity > 0
            implicitWidth: skipLabel.implicitWidth
            implicitHeight: skipLabel.implicitHeight
            contentItem: Text {
                id: skipLabel
                text: header.frame.skipTitle
                textFormat: Text.PlainText
                font.family: SharedStyle.fontFamily
                font.pixelSize: TourStyle.smallTextSize
                font.weight: Font.Medium
                color: TourStyle.skip
            }
            onClicked: header.frame.skip()
        }
    }
}
