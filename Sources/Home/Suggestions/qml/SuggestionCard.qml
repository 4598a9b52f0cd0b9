import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One suggestion card: the proposing agent peeking over its top edge, its
// name and source chip, the title and the body.
Item {
    id: card

    required property FrameClock clock
    required property string name
    required property string title
    required property string body
    required property bool isRevising
    required property bool hasLook
    required property int hair
    required property int hairStyle
    required property int background
    required property int character
    required property int chip
    required property string chipName
    required property string chipSymbol
    required property string chipTooltip
    required property string chipLink
    property bool eyesClosed: false
    signal openLink(string link)

    width: HomeStyle.suggestions.suggestionCardSize.width
    height: HomeStyle.suggestions.suggestionCardSize.height

    // The agent's head behind the card block and its paws in front of it.
    Repeater {
        model: card.hasLook ? [Mascot.Layers.Head, Mascot.Layers.Paws] : []

        delegate: WozzleMascot {
            required property int modelData

            z: modelData === Mascot.Layers.Paws ? 2 : 0
            x: HomeStyle.suggestions.cardMascotAt.x
            y: HomeStyle.suggestions.cardMascotAt.y
            width: HomeStyle.suggestions.cardMascotWidth
            layers: modelData
            hair: card.hair
            hairStyle: card.hairStyle
            background: card.background
            character: card.character
            pawDrop: HomeStyle.suggestions.cardPawDrop
            eyesClosed: card.eyesClosed
            now: card.clock.now
        }
    }

    Rectangle {
        id: block
        z: 1
        y: HomeStyle.suggestions.blockTop
        width: parent.width
        height: HomeStyle.suggestions.blockHeight
        radius: HomeStyle.suggestions.blockRadius
        color: HomeStyle.suggestions.suggestionCardInk
        border.color: HomeStyle.suggestions.cardEdgeInk
        border.width: 1

        Column {
            x: HomeStyle.suggestions.blockPadding
            y: HomeStyle.suggestions.blockTopPadding
            width: parent.width - 2 * HomeStyle.suggestions.blockPadding

            Item {
                width: parent.width
                height: HomeStyle.suggestions.sourceChipHeight

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.name
                    color: HomeStyle.secondaryInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.suggestions.cardNameSize
                    font.weight: Font.Medium
                    textFormat: Text.PlainText
                }

                SourceChip {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.chip !== 0
                    name: card.chipName
                    glyph: card.chipSymbol
                    tooltip: card.chipTooltip
                    link: card.chipLink
                    onOpen: link => card.openLink(link)
                }
            }

            Item {
                width: 1
                height: HomeStyle.suggestions.cardTitleGap
            }

            Text {
                width: parent.width
                text: card.title
                color: HomeStyle.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.suggestions.cardTitleSize
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            Item {
                width: 1
                height: HomeStyle.suggestions.cardBodyGap
            }

            Text {
                width: parent.width
                text: card.body
                color: HomeStyle.suggestions.suggestionBodyInk
                opacity: card.isRevising ? HomeStyle.suggestions.revisingBodyOpacity : 1
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.suggestions.cardBodySize
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
