import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card of a notice: its glyph, title and body, and its button if it has
// one. A screen reader hears it as it comes to show: the notch's windows
// never take the keyboard, and home's keyboard stays where it is.
Rectangle {
    id: card

    required property NotchNoticePresenter notice
    signal action

    readonly property string heardWords: card.visible ? card.notice.spoken : ""
    onHeardWordsChanged: heard.say(card.heardWords)

    ScreenReaderNote {
        id: heard
    }

    width: HomeStyle.notch.noticeButtonWidth + 2 * HomeStyle.notch.cardPadding
    height: notice.cardHeight
    radius: HomeStyle.notch.cardRadius
    color: HomeStyle.cardInk
    border.color: HomeStyle.notch.cardBorder

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: HomeStyle.notch.cardPadding

        Row {
            width: parent.width
            spacing: HomeStyle.notch.noticeRowSpacing

            Item {
                width: HomeStyle.notch.noticeIconSize.width
                height: HomeStyle.notch.noticeIconSize.height

                SymbolGlyph {
                    anchors.centerIn: parent
                    width: HomeStyle.notch.noticeIconGlyphSize
                    height: width
                    name: card.notice.symbol
                    color: HomeStyle.textInk
                    weight: HomeStyle.semiboldGlyph
                }
            }

            Column {
                width: parent.width - HomeStyle.notch.noticeIconSize.width - parent.spacing
                spacing: HomeStyle.notch.noticeTextSpacing

                Text {
                    width: parent.width
                    text: card.notice.title
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.notch.noticeTitleSize
                    font.weight: Font.DemiBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(HomeStyle.notch.noticeTitleSize * HomeStyle.notch.noticeTitleShrink)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }

                Text {
                    width: parent.width
                    text: card.notice.body
                    color: HomeStyle.notch.bodyInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.notch.bodyTextSize
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    textFormat: Text.PlainText
                }
            }
        }

        Item {
            width: 1
            height: HomeStyle.notch.noticeButtonGap
            visible: card.notice.hasButton
        }

        SuggestionButton {
            visible: card.notice.hasButton
            width: HomeStyle.notch.noticeButtonWidth
            text: card.notice.button
            onClicked: card.action()
        }
    }
}
