import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The newest files of an agent's chat as a fanned pile of small cards, each
// showing its thumbnail once the shared cache has it and its kind's symbol
// until then. A card under the pointer comes to the front and eases upright
// and larger; a click opens its file, and it can be dragged out. Drawn
// still, no thumbnail is rendered.
Item {
    id: pile

    required property NotchState state
    required property FrameClock clock
    required property string chatID

    implicitWidth: presenter.width
    implicitHeight: presenter.width > 0 ? HomeStyle.notch.pileHeight : 0

    FilePilePresenter {
        id: presenter
        state: pile.state
        clock: pile.clock
        chatID: pile.chatID
        now: frames.now
    }

    FrameDemand {
        id: frames
        clock: pile.clock
        until: presenter.liftEnds
    }

    Repeater {
        model: presenter.cards

        Item {
            id: card

            required property int index
            required property string path
            required property string tooltip
            required property int kind
            required property url url
            required property real offset
            required property real tilt
            required property bool hovered
            required property real lift

            x: offset
            y: (HomeStyle.notch.pileHeight - height) / 2
            width: HomeStyle.notch.fileCardSize.width
            height: HomeStyle.notch.fileCardSize.height
            rotation: tilt * (1 - lift)
            scale: 1 + (HomeStyle.notch.hoveredCardScale - 1) * lift
            z: hovered ? 1 : 0
            // A screen reader reads each file by its name and kind and can
            // open it.
            Accessible.role: Accessible.Button
            Accessible.name: card.tooltip
            Accessible.onPressAction: presenter.openCard(card.index)

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                radius: HomeStyle.notch.fileCardRadius
                color: HomeStyle.notchInk
                opacity: HomeStyle.notch.fileShadowOpacity
            }

            Rectangle {
                anchors.fill: parent
                radius: HomeStyle.notch.fileCardRadius
                color: HomeStyle.fileFace(card.kind)
                border.color: HomeStyle.notch.fileCardBorder
                border.width: 0.5

                FileThumbnailPicture {
                    id: thumbnail
                    anchors.fill: parent
                    file: card.url
                    requestSize: HomeStyle.notch.fileThumbnailSize
                    radius: HomeStyle.notch.fileCardRadius
                    loads: !pile.state.drawsStatically
                }

                SymbolGlyph {
                    visible: !thumbnail.hasImage
                    anchors.centerIn: parent
                    width: HomeStyle.smallGlyphSize
                    height: width
                    name: HomeStyle.fileGlyph(card.kind)
                    color: HomeStyle.fileGlyphInk
                }
            }

            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                onEntered: presenter.enterCard(card.index)
                onExited: presenter.leaveCard(card.index)
                onClicked: presenter.openCard(card.index)
                drag.target: dragged
            }

            Item {
                id: dragged
                Drag.active: pointer.drag.active
                Drag.dragType: Drag.Automatic
                Drag.mimeData: ({ "text/uri-list": card.url.toString() })
            }

            ToolTip.visible: pointer.containsMouse
            ToolTip.text: card.tooltip
        }
    }
}
