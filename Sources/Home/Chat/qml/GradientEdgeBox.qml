import QtQuick
import Velkin.Home

// The composer's box: a dark fill inside a thin edge that runs from light at
// the top to blue at the bottom.
Rectangle {
    id: box

    property color fill: HomeStyle.composerFieldInk

    radius: HomeStyle.fieldBoxRadius
    gradient: Gradient {
        GradientStop { position: 0; color: HomeStyle.fieldBorderTopInk }
        GradientStop { position: 1; color: HomeStyle.fieldBorderBottomInk }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: HomeStyle.fieldBoxEdge
        radius: box.radius - HomeStyle.fieldBoxEdge
        color: box.fill
    }
}
