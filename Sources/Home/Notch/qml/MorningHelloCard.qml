import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The card of the morning greeting.
Rectangle {
    id: card

    required property MorningHelloPresenter hello
    signal showMe
    signal dismiss

    width: HomeStyle.notch.helloWidth
    height: HomeStyle.notch.helloHeight
    radius: HomeStyle.notch.cardRadius
    color: HomeStyle.cardInk
    border.color: HomeStyle.notch.cardBorder

    Column {
        anchors.fill: parent
        anchors.margins: HomeStyle.notch.cardPadding

        // Each face overlaps the one before it, a ring of the card's colour
        // between them.
        Row {
            height: HomeStyle.notch.faceSize
            spacing: -HomeStyle.notch.faceOverlap

            Repeater {
                model: card.hello.faces

                Item {
                    required property int hair
                    required property int hairStyle
                    required property int background
                    required property int character

                    width: HomeStyle.notch.faceSize
                    height: HomeStyle.notch.faceSize

                    Rectangle {
                        anchors.centerIn: parent
                        width: HomeStyle.notch.faceSize + 2 * HomeStyle.notch.faceRing
                        height: width
                        radius: width / 2
                        color: HomeStyle.cardInk
                    }

                    WozzleFace {
                        anchors.fill: parent
                        size: HomeStyle.notch.faceSize
                        hair: parent.hair
                        hairStyle: parent.hairStyle
                        background: parent.background
                        character: parent.character
                    }
                }
            }
        }

        Text {
            topPadding: HomeStyle.notch.greetingGap
            width: parent.width
            text: card.hello.greeting
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.greetingSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Text {
            topPadding: HomeStyle.notch.lineGap
            width: parent.width
            text: card.hello.line
            color: HomeStyle.notch.lineInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.bodyTextSize
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Item {
            width: parent.width
            height: HomeStyle.notch.previewGap + HomeStyle.notch.previewHeight

            Text {
                y: HomeStyle.notch.previewGap
                width: parent.width
                height: HomeStyle.notch.previewHeight
                text: card.hello.preview
                color: HomeStyle.notch.bodyInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.notch.bodyTextSize
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                textFormat: Text.PlainText
            }
        }

        Item {
            width: 1
            height: HomeStyle.notch.showMeGap
        }

        SuggestionButton {
            width: HomeStyle.notch.helloButtonWidth
            glyph: "arrow.up.right"
            text: card.hello.showMeText
            onClicked: card.showMe()
        }

        Item {
            width: 1
            height: HomeStyle.notch.dismissGap
        }

        SuggestionButton {
            width: HomeStyle.notch.helloButtonWidth
            isPrimary: false
            text: card.hello.dismissText
            onClicked: card.dismiss()
        }
    }
}
