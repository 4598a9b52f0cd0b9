import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card of a notice: its glyph, title and body, and its button if it has
// one.
Rectangle {
    id: card

    required property NotchNoticePresenter notice
    signal action

    width: HomeStyle.noticeButtonWidth + 2 * HomeStyle.cardPadding
    height: notice.cardHeight
    radius: HomeStyle.cardRadius
    color: HomeStyle.cardInk
    border.color: HomeStyle.cardBorder

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: HomeStyle.cardPadding

        Row {
            width: parent.width
            spacing: HomeStyle.noticeRowSpacing

            Item {
                width: HomeStyle.noticeIconSize.width
                height: HomeStyle.noticeIconSize.height

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: HomeStyle.noticeIconGlyphSize
                    height: width
                    name: card.notice.symbol
                    color: HomeStyle.textInk
                    weight: HomeStyle.semiboldGlyph
                }
            }

            Column {
                width: parent.width - HomeStyle.noticeIconSize.width - parent.spacing
                spacing: HomeStyle.noticeTextSpacing

                Text {
                    width: parent.width
                    text: card.notice.title
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.noticeTitleSize
                    font.weight: Font.DemiBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(HomeStyle.noticeTitleSize * HomeStyle.noticeTitleShrink)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }

                Text {
                    width: parent.width
                    text: card.notice.body
                    color: HomeStyle.bodyInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.bodyTextSize
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    textFormat: Text.PlainText
                }
            }
        }

        Item {
            width: 1
            height: HomeStyle.noticeButtonGap
            visible: card.notice.hasButton
        }

        SuggestionButton {
            visible: card.notice.hasButton
            width: HomeStyle.noticeButtonWidth
            text: card.notice.button
            onClicked: card.action()
        }
    }
}
