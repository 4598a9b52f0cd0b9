import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The hold-to-talk pill: a microphone and a title on the glass capsule.
// Pressing starts a talk and releasing, wherever the pointer is then, ends it.
Item {
    id: pill

    required property NotchState state
    required property string title

    GlassFill {
        id: fill
        anchors.fill: parent
        drawsEnabled: true
    }

    Row {
        anchors.centerIn: parent
        spacing: HomeStyle.chat.talkPillSpacing

        SymbolGlyph {
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.chat.talkPillTextSize
            height: width
            name: "mic.fill"
            color: HomeStyle.selectedTitleInk
            weight: HomeStyle.semiboldGlyph
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.title
            color: HomeStyle.selectedTitleInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.chat.talkPillTextSize
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: pill.state.talk(true)
        onReleased: pill.state.talk(false)
        onCanceled: pill.state.talk(false)
    }
}
