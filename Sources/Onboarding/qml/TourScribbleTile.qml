import QtQuick
import Velkin.Onboarding

// A small keycap-like tile whose scribble stands for circling with the
// pointer.
Item {
    id: tile

    required property color color

    width: 44
    height: 44

    TourKeycap {
        x: -margin
        y: -margin
        width: tile.width + 2 * margin
        height: tile.height + 2 * margin
        capSize: tile.width
        radius: 8
    }
    TourSymbol {
        anchors.centerIn: parent
        width: 20
        height: 16
        symbol: TourSymbol.Scribble
        color: tile.color
        weight: 2
    }
}
