import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A suggested first task on a tilted paper note; only its arrow sends it,
// and a screen reader calls the arrow by the task.
Item {
    id: note

    required property string text
    required property color topInk
    required property color bottomInk
    required property real angle

    signal sent()

    width: HomeStyle.work.noteSize.width
    height: HomeStyle.work.noteSize.height
    rotation: angle
    antialiasing: true

    NotePaper {
        anchors.fill: parent
        topInk: note.topInk
        bottomInk: note.bottomInk
    }

    Text {
        x: 12
        y: 12
        width: parent.width - 24
        height: parent.height - 24
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: HomeStyle.work.fileNameInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: 13
    }

    Rectangle {
        x: parent.width - width - 10
        y: parent.height - height - 10
        width: 28
        height: 28
        radius: width / 2
        color: HomeStyle.work.noteSendFill
        border.color: HomeStyle.work.noteSendInk
        border.width: 1.5

        SymbolGlyph {
            anchors.centerIn: parent
            width: 12
            height: width
            name: "arrow.up"
            weight: HomeStyle.semiboldGlyph
            color: HomeStyle.work.noteSendInk
        }

        AccessibleButton {
            anchors.fill: parent
            text: note.text
            onClicked: note.sent()
        }
    }
}
