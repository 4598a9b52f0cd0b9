import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The card's header row: Back on the left, the sound toggle and the skip
// link on the right, the progress dots centred over them.
Item {
    id: header

    required property TourCardFrame frame

    height: 20

    // The controls that show on some steps only are made as they show (see
    // ShownLayer), so that a screen reader that read the card before finds
    // them.
    ShownLayer {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        opacity: header.frame.backOpacity
        visible: opacity > 0
        content: Component {
            IntroBackButton {
                title: header.frame.backTitle
                color: TourStyle.back
                textSize: TourStyle.smallTextSize
                onClicked: header.frame.back()
            }
        }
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

        ShownLayer {
            anchors.verticalCenter: parent.verticalCenter
            opacity: header.frame.soundOpacity
            visible: opacity > 0
            content: Component {
                AccessibleSwitch {
                    accessibleName: header.frame.soundTitle
                    isOn: !header.frame.isSpeechMuted
                    implicitWidth: 16
                    implicitHeight: 16
                    contentItem: SoundGlyph {
                        muted: header.frame.isSpeechMuted
                    }
                    onClicked: header.frame.toggleSound()
                }
            }
        }

        ShownLayer {
            id: skip
            anchors.verticalCenter: parent.verticalCenter
            opacity: header.frame.skipOpacity
            visible: opacity > 0
            content: Component {
                AccessibleButton {
                    focusRadius: 4
                    text: header.frame.skipTitle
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
    }
}
