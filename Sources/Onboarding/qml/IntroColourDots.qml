import QtQuick
import Velkin.Onboarding

// The row of colour dots, 56 points from centre to centre; the picked one
// has its halo and ring. Dots take clicks only where `interactive`.
Row {
    id: dots

    required property var colours
    required property string picked
    property real dimming: 0
    property bool interactive: true

    signal pick(string hex)

    spacing: 30

    Repeater {
        model: dots.colours

        Item {
            id: dot
            required property string modelData
            width: 26
            height: 26

            ColourDot {
                anchors.centerIn: parent
                width: 60
                height: 60
                color: dot.modelData
                picked: dots.picked === dot.modelData
                dimming: dots.dimming
            }
            MouseArea {
                anchors.fill: parent
                enabled: dots.interactive
                cursorShape: Qt.PointingHandCursor
                onClicked: dots.pick(dot.modelData)
            }
        }
    }
}
