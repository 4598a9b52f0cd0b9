import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One agent's face in the dock, centred on its slot: a glow of its hair
// colour, the face, and a small dot while its run goes on, as opaque as
// the column draws it (a face still flying in holds its slot unseen). A
// screen reader reads it as a button named by the agent and its work, with
// its news, whose press opens the card (`opened`), as the pointer over the
// face does; Tab reaches it once the keys brought the keyboard to the dock.
Item {
    id: face

    required property FrameClock clock
    property bool animates: true
    property bool reduceMotion: false
    required property string chatID
    required property string name
    required property string news
    required property real centreX
    required property real centreY
    required property int hair
    required property int hairStyle
    required property int background
    required property int character
    required property color glow
    required property bool isWorking
    required property bool eyesClosed
    required property int mood
    required property real faceOpacity

    // `byKeys` when the keyboard pressed it, which then goes to the card.
    signal opened(bool byKeys)

    function takeFocus() {
        button.forceActiveFocus(Qt.TabFocusReason)
    }

    x: centreX - width / 2
    y: centreY - height / 2
    width: HomeStyle.dock.faceSize
    height: width
    opacity: faceOpacity

    GlowRect {
        anchors.centerIn: parent
        width: HomeStyle.dock.glowSize
        height: width
        radius: width / 2
        color: face.glow
        glowRadius: HomeStyle.dock.glowBlur
        opacity: HomeStyle.dock.glowOpacity
    }

    // The glow's solid middle, where the face's window shows.
    ShapeArea {
        anchors.centerIn: parent
        width: HomeStyle.dock.glowSize
        height: width
        radius: width / 2
    }

    WozzleFace {
        anchors.fill: parent
        size: face.width
        hair: face.hair
        hairStyle: face.hairStyle
        background: face.background
        character: face.character
        mood: face.mood
        // Only an idle face blinks; every other mood poses its own eyes.
        eyesClosed: face.eyesClosed && face.mood === Mascot.Idle
        animates: face.animates
        systemReduceMotion: face.reduceMotion
        // Its frames come from the clock without a binding of the time.
        clock: face.clock
    }

    Rectangle {
        visible: face.isWorking
        x: parent.width - width + 1
        y: -1
        width: HomeStyle.dock.workingDotSize
        height: width
        radius: width / 2
        color: HomeStyle.dock.workingDotInk

        ShapeArea {
            anchors.fill: parent
            radius: width / 2
        }
    }

    AccessibleButton {
        id: button
        anchors.fill: parent
        text: face.name
        Accessible.description: face.news
        onClicked: face.opened(button.activeFocus)
    }
}
