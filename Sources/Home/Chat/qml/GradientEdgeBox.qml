import QtQuick
import Velkin.Home

// The composer's box: a dark fill inside a thin edge that runs from light at
// the top to blue at the bottom.
Rectangle {
    id: box

    property color fill: HomeStyle.chat.composerFieldInk

    radius: HomeStyle.chat.fieldBoxRadius
    gradient: Gradient {
        GradientStop { position: 0; color: HomeStyle.chat.fieldBorderTopInk }
        GradientStop { position: 1; color: HomeStyle.chat.fieldBorderBottomInk }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: HomeStyle.chat.fieldBoxEdge
        radius: box.radius - HomeStyle.chat.fieldBoxEdge
        color: box.fill
    }
}
