import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A style's tile: its three heads and its name; the picked one has the glass
// edge and a check badge, and its heads blink.
Item {
    id: tile

    required property int style
    required property string name
    required property bool picked
    required property real eyeOpenness
    required property real artScale
    // The step's title, which names the group of the styles.
    property Item question: null

    signal clicked

    width: 190
    height: 200

    StyleTileFrame {
        anchors.fill: parent
        picked: tile.picked
    }

    StyleArt {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 58.5
        width: 146
        height: 58
        style: tile.style
        eyeOpenness: tile.eyeOpenness
        scale: tile.artScale
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        text: tile.name
        font.family: SharedStyle.fontFamily
        font.pixelSize: IntroStyle.styleNameSize
        font.weight: Font.DemiBold
        color: IntroStyle.title
    }

    Item {
        visible: tile.picked
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 6
        width: 20
        height: 20

        GlassFill {
            anchors.fill: parent
            drawsEnabled: true
        }
        IntroSymbol {
            anchors.centerIn: parent
            width: 10
            height: 10
            symbol: IntroSymbol.Checkmark
            color: IntroStyle.checkMark
        }
    }

    AccessibleTile {
        anchors.fill: parent
        focusRadius: 16
        text: tile.name
        isSelected: tile.picked
        group: tile.parent
        accessibleLabel: tile.question
        onClicked: tile.clicked()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
