import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The agent's newest files, fanned as small tilted cards, the newest on top
// at the right, each showing its thumbnail once the shared cache has it
// and its kind's symbol until then. A click opens the file; only files that
// still lie inside the agent's folder are shown. Drawn still, no thumbnail
// is rendered.
Item {
    id: pile

    required property DockCardPresenter card
    property bool drawsStatically: false

    implicitWidth: card.pileWidth
    implicitHeight: card.pileWidth > 0 ? HomeStyle.dock.pileHeight : 0

    Repeater {
        model: pile.card.files

        Item {
            id: entry

            required property int index
            required property string path
            required property string tooltip
            required property int kind
            required property real offset
            required property real tilt
            required property url url

            y: (HomeStyle.dock.pileHeight - height) / 2
            width: HomeStyle.dock.fileCardSize.width
            height: HomeStyle.dock.fileCardSize.height
            x: offset
            rotation: tilt
            // Turned, its edges are smoothed.
            antialiasing: true

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                radius: HomeStyle.dock.fileCardRadius
                color: HomeStyle.dock.fileShadowInk
                antialiasing: true
            }

            Rectangle {
                anchors.fill: parent
                radius: HomeStyle.dock.fileCardRadius
                color: HomeStyle.fileFace(entry.kind)
                border.color: HomeStyle.dock.fileBorderInk
                border.width: 0.5
                // Not clipped: a turned clip cuts a stepped edge here; the
                // thumbnail rounds its own corners.
                antialiasing: true

                FileThumbnailPicture {
                    id: thumbnail
                    anchors.fill: parent
                    file: entry.url
                    requestSize: HomeStyle.dock.fileThumbnailSize
                    radius: HomeStyle.dock.fileCardRadius
                    loads: !pile.drawsStatically
                }

                SymbolGlyph {
                    visible: !thumbnail.hasImage
                    anchors.centerIn: parent
                    width: HomeStyle.dock.fileGlyphSize
                    height: width
                    name: HomeStyle.fileGlyph(entry.kind)
                    color: HomeStyle.fileGlyphInk
                }
            }

            AccessibleButton {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                focusRadius: HomeStyle.dock.fileCardRadius
                text: entry.tooltip
                onClicked: pile.card.openFile(entry.index)
            }

            ToolTip.visible: pointer.hovered
            ToolTip.text: entry.tooltip
        }
    }
}
