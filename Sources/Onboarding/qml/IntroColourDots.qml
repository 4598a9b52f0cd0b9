import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The row of colour dots, 56 points from centre to centre; the picked one
// has its halo and ring, which move over from the `previous` pick as
// `moved` runs from 0 to 1. Dots take clicks only where `interactive`.
Row {
    id: dots

    required property var colours
    // What a screen reader calls each colour.
    property var names: []
    required property string picked
    property string previous
    property real moved: 1
    property real dimming: 0
    property bool interactive: true
    // The step's title, which names the group of the dots.
    property Item question: null

    signal pick(string hex)

    spacing: 30

    Repeater {
        model: dots.colours

        Item {
            id: dot
            required property string modelData
            required property int index
            width: 26
            height: 26

            ColourDot {
                anchors.centerIn: parent
                width: 60
                height: 60
                color: dot.modelData
                pick: dots.picked === dot.modelData ? dots.moved : dots.previous === dot.modelData ? 1 - dots.moved : 0
                dimming: dots.dimming
            }
            AccessibleTile {
                anchors.fill: parent
                enabled: dots.interactive
                text: dots.names[dot.index] ?? dot.modelData
                isSelected: dots.picked === dot.modelData
                group: dots
                accessibleLabel: dots.question
                onClicked: dots.pick(dot.modelData)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
