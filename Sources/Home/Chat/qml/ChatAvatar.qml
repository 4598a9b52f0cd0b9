import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The round picture of a chat: an agent's face, alive with its mood, or for
// any other chat the user's own mascot on a dark disc tinted its colour, cut
// to the disc.
Item {
    id: avatar

    required property FrameClock clock
    required property real size
    required property bool isWozzle
    property int hair
    property int hairStyle
    property int background
    property int character
    property int mood
    property bool animates: true
    required property string colorHex
    required property int mascotStyle

    implicitWidth: size
    implicitHeight: size

    Loader {
        anchors.fill: parent
        sourceComponent: avatar.isWozzle ? face : mascot
    }

    Component {
        id: face

        Item {
            FrameDemand {
                id: frames
                clock: avatar.clock
                running: avatar.animates && drawing.frameInterval > 0
                interval: drawing.frameInterval > 0 ? drawing.frameInterval : 1
            }

            WozzleFace {
                id: drawing
                anchors.fill: parent
                size: avatar.size
                hair: avatar.hair
                hairStyle: avatar.hairStyle
                background: avatar.background
                character: avatar.character
                mood: avatar.mood
                animates: avatar.animates
                now: frames.now
            }
        }
    }

    Component {
        id: mascot

        Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: HomeStyle.chat.plainAvatarInk
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: avatar.colorHex
                opacity: HomeStyle.chat.avatarTint
            }

            AvatarMascot {
                id: drawnMascot
                disc: Qt.rect(-drawnMascot.x, -drawnMascot.y, avatar.size, avatar.size)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: avatar.size * HomeStyle.chat.avatarMascotDrop
                width: avatar.size * HomeStyle.chat.avatarMascotShare
                style: avatar.mascotStyle
                colorHex: avatar.colorHex
                showsPaws: false
            }
        }
    }
}
