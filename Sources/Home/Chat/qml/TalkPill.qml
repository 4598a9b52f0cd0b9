import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The hold-to-talk pill: a microphone and a title on the glass capsule,
// which takes a talk as `TalkSwitch` does. It is `designedWidth` wide, or
// wider where its content needs the glass style's room at each end. A
// screen reader calls it by what it does, which a greeting for a title does
// not say: `accessibleName`, with `accessibleDescription` read after it.
Item {
    id: pill

    required property NotchState state
    required property string title
    property real designedWidth: 0
    property string accessibleName: pill.title
    property string accessibleDescription

    implicitWidth: GlassStyle.fittedWidth(designedWidth, content.implicitWidth)

    GlassFill {
        id: fill
        anchors.fill: parent
        drawsEnabled: true
    }

    Row {
        id: content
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

    function takeFocus() {
        control.forceActiveFocus(Qt.TabFocusReason)
    }

    function releaseFocus() {
        control.focus = false
    }

    TalkSwitch {
        id: control
        anchors.fill: parent
        state: pill.state
        text: pill.title
        accessibleName: pill.accessibleName
        Accessible.description: pill.accessibleDescription
    }
}
