import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// One survey answer: its icon and label on a capsule, white when picked;
// `look` eases the white in on a new pick and out on the last one.
// Only the capsule takes clicks and hovers, its rounded ends included.
Rectangle {
    id: chip

    required property int source
    required property string label
    required property bool picked
    required property bool hovered
    property real look: picked ? 1 : 0
    // What holds every answer, for the arrow keys.
    property Item group: parent
    // The question's text, read with the answer.
    property Item question: null

    signal clicked
    signal hoverMoved(bool inside)

    implicitWidth: row.implicitWidth + IntroStyle.chipLeadingInset + IntroStyle.chipTrailingInset
    implicitHeight: 36
    radius: height / 2
    color: hovered ? IntroStyle.chipHover : IntroStyle.chipFill
    border.width: hovered ? 0 : 1
    border.color: IntroStyle.chipBorder

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: IntroStyle.chipPicked
        opacity: chip.look
    }

    Row {
        id: row
        x: IntroStyle.chipLeadingInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: IntroStyle.chipIconGap

        SourceIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: IntroStyle.chipIconSize
            height: IntroStyle.chipIconSize
            source: chip.source
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            font.family: SharedStyle.fontFamily
            font.pixelSize: IntroStyle.chipLabelSize
            font.weight: Font.DemiBold
            color: chip.look >= 0.5 ? IntroStyle.chipPickedLabel : IntroStyle.chipLabel
        }
    }

    CapsuleMask {
        id: shape
        anchors.fill: parent
    }

    AccessibleTile {
        anchors.fill: parent
        containmentMask: shape
        hoverEnabled: true
        text: chip.label
        isSelected: chip.picked
        group: chip.group
        accessibleLabel: chip.question
        onClicked: chip.clicked()
        onHoveredChanged: chip.hoverMoved(hovered)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
