import QtQuick
import Velkin.Home

// A routine note alone for still pictures, on black with a margin round it;
// keeping it going does nothing.
Rectangle {
    id: scene

    required property string repeats
    required property string task
    required property color topInk
    required property color bottomInk
    required property real angle

    color: HomeStyle.notchInk

    RoutineNote {
        anchors.centerIn: parent
        repeats: scene.repeats
        task: scene.task
        topInk: scene.topInk
        bottomInk: scene.bottomInk
        angle: scene.angle
    }
}
