import QtQuick
import QtQuick.Controls
import Velkin.Onboarding
import Velkin.SharedUI

// The tour's invitation: a black panel hanging from the top of the screen,
// growing out of it with two lines and a glossy "Show me" button, and
// shrinking back into it once pressed.
Item {
    id: view

    required property ShowMePanelModel panel
    required property FrameClock clock
    property real ear: 6

    width: TourStyle.showMeWindowWidth
    height: TourStyle.showMeWindowHeight

    FrameDemand {
        id: frames
        clock: view.clock
        until: frame.animationEnd
    }

    ShowMePanelFrame {
        id: frame
        model: view.panel
        now: frames.now
    }

    // The silhouette masks the content from the top centre outward while the
    // body grows; the content itself does not scale.
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.panelWidth + 2 * view.ear
        height: frame.panelHeight
        opacity: frame.panelOpacity
        clip: true

        PanelSilhouetteShape {
            anchors.fill: parent
            ear: view.ear
            bottomRadius: TourStyle.showMeBottomRadius
        }

        Column {
            visible: frame.showsContent
            anchors.horizontalCenter: parent.horizontalCenter
            width: TourStyle.showMeWidth
            height: TourStyle.showMeHeight

            Item { width: 1; height: 10.5 }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: frame.title
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: OnboardingStyle.title
                font.family: SharedStyle.fontFamily
                font.pixelSize: OnboardingStyle.titleSize
                font.weight: Font.DemiBold
                opacity: frame.titleOpacity
                transform: Translate { y: frame.titleOffset }
            }

            Item { width: 1; height: 4.75 }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: frame.subtitle
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: TourStyle.showMeSubtitle
                font.family: SharedStyle.fontFamily
                font.pixelSize: OnboardingStyle.subtitleSize
                opacity: frame.subtitleOpacity
                transform: Translate { y: frame.subtitleOffset }
            }

            Item { width: 1; height: 18 }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: label.width + 2 * OnboardingStyle.buttonSidePadding
                height: OnboardingStyle.buttonHeight

                PanelButtonFill {
                    anchors.fill: parent
                    look: 0 // glossy
                }

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 6

                    IntroSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        width: TourStyle.playGlyphSize
                        height: TourStyle.playGlyphSize
                        symbol: IntroSymbol.Play
                        color: OnboardingStyle.buttonLabel(0)
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: frame.button
                        textFormat: Text.PlainText
                        color: OnboardingStyle.buttonLabel(0)
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: OnboardingStyle.buttonLabelSize
                        font.weight: Font.DemiBold
                    }
                }

                AccessibleButton {
                    id: pointer
                    anchors.fill: parent
                    hoverEnabled: true
                    // Return and Space press it as soon as the panel shows.
                    focus: true
                    text: frame.button
                    Accessible.description: frame.tooltip
                    onClicked: frame.showMe()

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }

                ToolTip.visible: pointer.hovered
                ToolTip.text: frame.tooltip
            }
        }
    }
}
