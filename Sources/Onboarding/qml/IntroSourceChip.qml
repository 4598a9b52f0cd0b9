import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// One survey answer: its icon and label on a capsule, white when picked.
Rectangle {
    id: chip

    required property int source
    required property string label
    required property bool picked
    required property bool hovered

    signal clicked
    signal hoverMoved(bool inside)

    implicitWidth: row.implicitWidth + 13.5 + 14.5
    implicitHeight: 36
    radius: height / 2
    color: picked ? IntroStyle.chipPicked : hovered ? IntroStyle.chipHover : IntroStyle.chipFill
    border.width: picked || hovered ? 0 : 1
    border.color: IntroStyle.chipBorder

    Row {
        id: row
        x: 13.5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SourceIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 17
            height: 17
            source: chip.source
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            font.family: SharedStyle.fontFamily
            font.pixelSize: IntroStyle.chipLabelSize
            font.weight: Font.DemiBold
            color: chip.picked ? IntroStyle.chipPickedLabel : IntroStyle.chipLabel
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
        onEntered: chip.hoverMoved(true)
        onExited: chip.hoverMoved(false)
    }
}
