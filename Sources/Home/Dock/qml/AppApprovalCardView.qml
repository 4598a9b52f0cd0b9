import QtQuick
import Velkin.Home
import Velkin.SharedUI

// "Can I send an email in Gmail?", the action's details, and the two
// answers: "Don't allow" and "Allow".
Item {
    id: view

    required property AppApprovalPresenter card

    implicitWidth: HomeStyle.dock.approvalWidth
    implicitHeight: content.implicitHeight + 2 * HomeStyle.dock.approvalPadding

    GlowRect {
        x: -glowRadius + 8
        y: -glowRadius + 16
        width: parent.width + 2 * glowRadius - 16
        height: parent.height + 2 * glowRadius - 16
        radius: HomeStyle.dock.approvalRadius
        color: HomeStyle.dock.approvalShadowInk
        glowRadius: HomeStyle.dock.approvalShadowBlur
    }

    Rectangle {
        anchors.fill: parent
        radius: HomeStyle.dock.approvalRadius
        color: HomeStyle.dock.approvalInk
        border.color: HomeStyle.dock.approvalHairline
        border.width: 1
    }

    ShapeArea {
        anchors.fill: parent
        radius: HomeStyle.dock.approvalRadius
    }

    Column {
        id: content
        x: HomeStyle.dock.approvalPadding
        y: HomeStyle.dock.approvalPadding
        width: parent.width - 2 * HomeStyle.dock.approvalPadding
        spacing: 12

        Text {
            width: parent.width
            text: view.card.question
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: HomeStyle.dock.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.dock.approvalQuestionSize
        }

        Column {
            visible: view.card.details.length > 0
            width: parent.width
            spacing: 4

            Repeater {
                model: view.card.details

                Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: HomeStyle.dock.approvalDetailInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.approvalDetailSize
                }
            }
        }

        Row {
            spacing: 10

            AccessibleButton {
                id: deny
                implicitWidth: denyLabel.implicitWidth + 28
                implicitHeight: 30
                text: view.card.denyText
                onClicked: view.card.deny()

                background: Rectangle {
                    radius: height / 2
                    color: HomeStyle.dock.approvalChipInk
                }

                contentItem: Text {
                    id: denyLabel
                    text: view.card.denyText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: HomeStyle.dock.approvalChipTextInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.approvalDetailSize
                    font.weight: Font.DemiBold
                }
            }

            AccessibleButton {
                id: allow
                implicitWidth: allowLabel.implicitWidth + 28
                implicitHeight: 30
                text: view.card.allowText
                onClicked: view.card.allow()

                background: GlassFill {
                    drawsEnabled: true
                }

                contentItem: Text {
                    id: allowLabel
                    text: view.card.allowText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: GlassStyle.labelColor
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.dock.approvalDetailSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
