import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// One page of the permission panel: dashes, title, subtitle, the button and
// the close control.
Item {
    id: page

    required property panelPageFace face
    property real buttonOpacity: 1
    property bool interactive: true
    // The page the user works: as each page comes, the keyboard goes to its
    // button (once it takes presses), else to its close.
    property bool takesKeyboard: false
    readonly property string shownPage: face.title + "\n" + face.button

    signal primary()
    signal close()

    // The keyboard's Return and Escape, taken only where a click would be.
    function pressPrimary() {
        if (page.face.showsButton && button.takesClicks)
            page.primary()
    }
    function pressClose() {
        if (page.face.showsClose && page.interactive)
            page.close()
    }
    function takeKeyboard() {
        if (!page.takesKeyboard)
            return
        if (page.face.showsButton)
            primaryControl.forceActiveFocus()
        else if (page.face.showsClose)
            closeControl.forceActiveFocus()
    }

    onShownPageChanged: Qt.callLater(page.takeKeyboard)
    Component.onCompleted: Qt.callLater(page.takeKeyboard)

    width: OnboardingStyle.panelWidth
    height: OnboardingStyle.panelHeight

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50
        spacing: 0

        ProgressDashes {
            anchors.horizontalCenter: parent.horizontalCenter
            width: OnboardingStyle.dashesWidth
            height: OnboardingStyle.dashHeight
            opacity: page.face.showsDashes ? 1 : 0
        }

        Item { width: 1; height: 9 }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 18
            spacing: 4

            CheckCircle {
                visible: page.face.showsCheck
                anchors.verticalCenter: parent.verticalCenter
                width: OnboardingStyle.checkBox
                height: OnboardingStyle.checkBox
            }

            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                text: page.face.title
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: page.face.showsCheck ? "white" : OnboardingStyle.title
                font.family: SharedStyle.fontFamily
                font.pixelSize: OnboardingStyle.titleSize
                font.bold: true
            }
        }

        Item { width: 1; height: 5 }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 360)
            text: page.face.subtitle
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: OnboardingStyle.subtitleSize + 4
            color: OnboardingStyle.subtitle
            font.family: SharedStyle.fontFamily
            font.pixelSize: OnboardingStyle.subtitleSize
        }

        Item { width: 1; height: 18.5; visible: page.face.showsButton }

        Item {
            id: button

            readonly property bool takesClicks: page.interactive && page.face.look === 0

            visible: page.face.showsButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.implicitWidth + 2 * OnboardingStyle.buttonSidePadding
            height: OnboardingStyle.buttonHeight
            opacity: page.buttonOpacity

            PanelButtonFill {
                anchors.fill: parent
                look: page.face.look
            }

            Text {
                id: label
                anchors.centerIn: parent
                text: page.face.button
                textFormat: Text.PlainText
                color: OnboardingStyle.buttonLabel(page.face.look)
                font.family: SharedStyle.fontFamily
                font.pixelSize: OnboardingStyle.buttonLabelSize
                font.weight: Font.DemiBold
            }

            AccessibleButton {
                id: primaryControl
                anchors.fill: parent
                enabled: button.takesClicks
                text: page.face.button
                // The page is read with its button as the button takes the
                // keyboard: the title before it, the subtitle after.
                accessibleLabel: titleText
                Accessible.description: page.face.subtitle
                onClicked: page.primary()

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }

    CloseGlyph {
        visible: page.face.showsClose
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 15
        anchors.rightMargin: 19
        width: OnboardingStyle.closeBox
        height: OnboardingStyle.closeBox

        AccessibleButton {
            id: closeControl
            anchors.fill: parent
            enabled: page.interactive
            text: page.face.closeName
            onClicked: page.close()
        }
    }
}
