import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One file an agent made, as a small card turned a little to the left: its
// thumbnail (its kind's icon until the shared cache has one, none for a
// PDF), its name shortened in the middle and its kind line. A file moved or
// deleted is drawn faded and opens nothing.
Item {
    id: card

    required property string name
    required property string kindLine
    required property int kind
    required property url url
    required property bool exists
    required property bool drawsStatically

    signal opened()

    width: HomeStyle.work.fileCardSize.width
    height: HomeStyle.work.fileCardSize.height
    rotation: HomeStyle.work.fileTilt
    opacity: exists ? 1 : HomeStyle.work.missingOpacity
    antialiasing: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: HomeStyle.fileFace(card.kind)
        antialiasing: true
    }

    Column {
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 6

        Rectangle {
            width: HomeStyle.work.filePictureSize.width
            height: HomeStyle.work.filePictureSize.height
            radius: 8
            color: HomeStyle.work.panelInk

            FileThumbnailPicture {
                id: thumbnail
                anchors.fill: parent
                file: card.exists ? card.url : ""
                requestSize: HomeStyle.work.filePictureSize
                radius: 8
                loads: !card.drawsStatically
            }

            SymbolGlyph {
                visible: !thumbnail.hasImage
                anchors.centerIn: parent
                width: HomeStyle.work.fileIconSize
                height: width
                weight: 0.7
                name: HomeStyle.fileGlyph(card.kind)
                color: HomeStyle.fileGlyphInk
            }
        }

        Text {
            width: parent.width
            text: card.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: HomeStyle.work.fileNameInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.fileNameSize
            font.weight: Font.Bold
        }

        Text {
            width: parent.width
            text: card.kindLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: HomeStyle.work.kindLineInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.work.kindLineSize
        }
    }

    AccessibleButton {
        anchors.fill: parent
        enabled: card.exists
        focusRadius: 12
        text: card.name
        Accessible.description: card.kindLine
        onClicked: card.opened()
    }
}
