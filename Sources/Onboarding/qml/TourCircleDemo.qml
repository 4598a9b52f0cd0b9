import QtQuick
import Velkin.Onboarding

// The circle card's looping film: the keys lighting up and going dark, and
// between them the pointer circling the sun of a small landscape.
Item {
    id: demo

    required property TourCardFrame frame
    // CircleDemoScene: keys lit (0) and keys unlit (6) show the keys.
    readonly property bool showsKeys: frame.demoScene === 0 || frame.demoScene === 6

    width: 320
    height: 195

    Rectangle {
        anchors.fill: parent
        visible: demo.showsKeys
        radius: 12
        color: TourStyle.demoKeysBackground

        Row {
            anchors.centerIn: parent
            spacing: 12

            Repeater {
                model: demo.frame.demoKeys

                TourKeycapView {
                    required property var modelData
                    face: modelData
                    color: demo.frame.buddyColor
                    size: 60
                    radius: 10
                    glyphSize: 20
                }
            }
        }
    }

    CircleDemoDrawing {
        anchors.fill: parent
        visible: !demo.showsKeys
        scene: demo.frame.demoScene
        cursor: demo.frame.demoCursor
        trailStart: demo.frame.demoTrailStart
        trailEnd: demo.frame.demoTrailEnd
        clock: demo.frame.demoClock
        color: demo.frame.buddyColor
    }
}
