import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// Welcome and sign-in: the companion glyph, the sign-in button, and the
// line that says why the last sign-in failed.
Item {
    id: step

    required property IntroCardFrame frame
    readonly property Item firstControl: button.item

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 35

        IntroHeading {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.frame.welcomeTitle
            subtitle: step.frame.welcomeSubtitle
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 29
            height: 33

            BuddyGlyph {
                anchors.centerIn: parent
                width: 120
                height: 120
                color: IntroStyle.welcomeBlue
                glyphWidth: 29
                glyphHeight: 33
                glowRadius: 60
                glowStrength: 1
            }
        }
    }

    // Made anew as its title changes (signing in, then Continue), so that a
    // screen reader presents the new one. While the sign-in is under way it
    // only looks disabled: a disabled button cannot take the keyboard, and
    // the user would hear nothing of it.
    RenewedControl {
        id: button
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: failure.top
        anchors.bottomMargin: 10
        height: IntroStyle.buttonHeight
        words: step.frame.welcomeButtonTitle
        control: GlassButton {
            designedWidth: step.frame.welcomeButtonWidth
            looksEnabled: step.frame.welcomeButtonTakesClicks
            text: step.frame.welcomeButtonTitle
            onClicked: step.frame.signIn()
            contentItem: Item {
                implicitWidth: label.implicitWidth

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 8

                    GoogleMark {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: step.frame.showsGoogleMark
                        width: 14
                        height: 14
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: step.frame.welcomeButtonTitle
                        font: GlassStyle.labelFont
                        color: GlassStyle.labelColor
                    }
                }
            }
        }
    }

    Text {
        id: failure
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 13
        height: 15
        maximumLineCount: 1
        text: step.frame.failureLine
        opacity: step.frame.showsFailure ? 1 : 0
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !step.frame.showsFailure
        font.family: SharedStyle.fontFamily
        font.pixelSize: IntroStyle.messageSize
        color: IntroStyle.signInMessage
    }
}
