import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card of the morning greeting.
Rectangle {
    id: card

    required property MorningHelloPresenter hello
    signal showMe
    signal dismiss

    width: HomeStyle.helloWidth
    height: HomeStyle.helloHeight
    radius: HomeStyle.cardRadius
    color: HomeStyle.cardInk
    border.color: HomeStyle.cardBorder

    Column {
        anchors.fill: parent
        anchors.margins: HomeStyle.cardPadding

        // Each face overlaps the one before it, a ring of the card's colour
        // between them.
        Row {
            height: HomeStyle.faceSize
            spacing: -HomeStyle.faceOverlap

            Repeater {
                model: card.hello.faces

                Item {
                    required property int hair
                    required property int hairStyle
                    required property int background
                    required property int character

                    width: HomeStyle.faceSize
                    height: HomeStyle.faceSize

                    Rectangle {
                        anchors.centerIn: parent
                        width: HomeStyle.faceSize + 2 * HomeStyle.faceRing
                        height: width
                        radius: width / 2
                        color: HomeStyle.cardInk
                    }

                    WozzleFace {
                        anchors.fill: parent
                        size: HomeStyle.faceSize
                        hair: parent.hair
                        hairStyle: parent.hairStyle
                        background: parent.background
                        character: parent.character
                    }
                }
            }
        }

        Text {
            topPadding: HomeStyle.greetingGap
            width: parent.width
            text: card.hello.greeting
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.greetingSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Text {
            topPadding: HomeStyle.lineGap
            width: parent.width
            text: card.hello.line
            color: HomeStyle.lineInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.bodyTextSize
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Item {
            width: parent.width
            height: HomeStyle.previewGap + HomeStyle.previewHeight

            Text {
                y: HomeStyle.previewGap
                width: parent.width
                height: HomeStyle.previewHeight
                text: card.hello.preview
                color: HomeStyle.bodyInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.bodyTextSize
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                textFormat: Text.PlainText
            }
        }

        Item {
            width: 1
            height: HomeStyle.showMeGap
        }

        SuggestionButton {
            width: HomeStyle.helloButtonWidth
            glyph: "arrow.up.right"
            text: card.hello.showMeText
            onClicked: card.showMe()
        }

        Item {
            width: 1
            height: HomeStyle.dismissGap
        }

        SuggestionButton {
            width: HomeStyle.helloButtonWidth
            isPrimary: false
            text: card.hello.dismissText
            onClicked: card.dismiss()
        }
    }
}
