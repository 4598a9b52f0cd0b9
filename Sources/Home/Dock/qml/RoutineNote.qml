import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The routine an agent proposes, on the same tilted paper as its notes:
// how often, the task, and the button that keeps it going.
Item {
    id: note

    required property string repeats
    required property string task
    required property color topInk
    required property color bottomInk
    required property real angle

    signal accepted()

    width: HomeStyle.work.noteSize.width
    height: HomeStyle.work.noteSize.height
    rotation: angle
    antialiasing: true

    NotePaper {
        anchors.fill: parent
        topInk: note.topInk
        bottomInk: note.bottomInk
    }

    Column {
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 6

        Text {
            width: parent.width
            text: note.repeats
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: HomeStyle.work.fileNameInk
            opacity: 0.7
            font.family: SharedStyle.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }

        Text {
            width: parent.width
            text: note.task
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: HomeStyle.work.fileNameInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: 12
        }
    }

    Rectangle {
        x: 12
        y: parent.height - height - 12
        width: keep.implicitWidth + 20
        height: keep.implicitHeight + 12
        radius: height / 2
        color: HomeStyle.work.noteSendFill
        border.color: HomeStyle.work.noteSendInk
        border.width: 1.5

        Text {
            id: keep
            anchors.centerIn: parent
            text: HomeStyle.work.keepItGoing
            color: HomeStyle.work.noteSendInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        AccessibleButton {
            anchors.fill: parent
            text: keep.text
            onClicked: note.accepted()
        }
    }
}
