import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The hold-to-talk pill: a microphone and a title on the glass capsule.
// Pressing starts a talk and releasing, wherever the pointer is then, ends it;
// Space held does the same. Return and a screen reader's press, which have
// nothing to hold, start a talk and end it at the next press. It is
// `designedWidth` wide, or wider where its content needs the glass style's
// room at each end.
Item {
    id: pill

    required property NotchState state
    required property string title
    property real designedWidth: 0

    implicitWidth: GlassStyle.fittedWidth(designedWidth, content.implicitWidth)
    // A press held by the pointer or by Space, which its release ends.
    property bool isHeld: false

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

    // A switch to a screen reader: on while a talk runs.
    AccessibleSwitch {
        id: control
        anchors.fill: parent
        text: pill.title
        isOn: pill.state.isTalkButtonHeld
        onPressed: {
            pill.isHeld = true
            pill.state.talk(true)
        }
        onReleased: pill.state.talk(false)
        onCanceled: {
            pill.isHeld = false
            pill.state.talk(false)
        }
        onClicked: {
            if (pill.isHeld)
                pill.isHeld = false
            else
                pill.state.talk(!pill.state.isTalkButtonHeld)
        }

        // A held key repeats as presses and releases: only the first press
        // and the last release count.
        Keys.onPressed: event => event.accepted = event.isAutoRepeat
        Keys.onReleased: event => event.accepted = event.isAutoRepeat

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
