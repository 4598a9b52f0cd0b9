import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The suggestions page of the home window's page column: the header, the
// pager, the carousel of the card in view between its two neighbours, and
// the question with its three answers or the open answer field; the
// caught-up state when nothing waits.
Item {
    id: page

    required property NotchState state
    required property FrameClock clock
    required property real columnWidth
    required property real columnHeight

    width: columnWidth
    height: columnHeight
    clip: true

    SuggestionsPagePresenter {
        id: pagePresenter
        state: page.state
        clock: page.clock
    }

    FrameDemand {
        clock: page.clock
        until: pagePresenter.slideUntil
    }

    // The cards' mascots blink while cards show.
    FrameDemand {
        id: blinkFrames
        clock: page.clock
        running: pagePresenter.hasCards && !page.state.drawsStatically
        interval: HomeStyle.chat.mascotFrameInterval
    }

    Text {
        x: HomeStyle.suggestions.pageTitleAt.x
        y: HomeStyle.suggestions.pageTitleAt.y
        height: HomeStyle.suggestions.pageTitleHeight
        verticalAlignment: Text.AlignVCenter
        text: pagePresenter.title
        color: HomeStyle.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.suggestions.pageTitleSize
        font.weight: Font.Bold
        textFormat: Text.PlainText
    }

    Text {
        x: HomeStyle.suggestions.statusAt.x
        y: HomeStyle.suggestions.statusAt.y
        height: HomeStyle.suggestions.statusHeight
        visible: pagePresenter.status.length > 0
        text: pagePresenter.status
        color: HomeStyle.secondaryInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.suggestions.statusSize
        textFormat: Text.PlainText
    }

    Row {
        x: HomeStyle.suggestions.pagerAt.x
        y: HomeStyle.suggestions.pagerAt.y
        visible: pagePresenter.hasCards
        spacing: HomeStyle.suggestions.pagerSpacing

        PagerButton {
            glyph: "chevron.left"
            text: pagePresenter.previousName
            enabled: pagePresenter.canGoBack
            onClicked: pagePresenter.move(-1)
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pagePresenter.pagerText
            color: HomeStyle.suggestions.pagerInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.statusSize
            textFormat: Text.PlainText
        }

        PagerButton {
            glyph: "chevron.right"
            text: pagePresenter.nextName
            enabled: pagePresenter.canGoForward
            onClicked: pagePresenter.move(1)
        }
    }

    Repeater {
        model: pagePresenter.cards

        delegate: SuggestionCard {
            id: card

            required property string cardID
            required property real offsetX
            required property real placeScale
            required property real placeOpacity
            required property bool isCurrent

            x: HomeStyle.suggestions.suggestionCardAt.x + offsetX
            y: HomeStyle.suggestions.suggestionCardAt.y
            clock: page.clock
            eyesClosed: pagePresenter.mascotBlinks(HomeStyle.suggestions.cardMascotSeed, blinkFrames.now)
            // Neighbours shrink about their edge that faces the card in view,
            // and fade.
            transformOrigin: offsetX < 0 ? Item.Right : Item.Left
            scale: placeScale
            opacity: placeOpacity
            onOpenLink: link => pagePresenter.openLink(link)
            // Read as an item of the carousel; a press brings it into view.
            Accessible.role: Accessible.ListItem
            Accessible.name: card.title
            Accessible.description: card.body
            Accessible.selectable: true
            Accessible.selected: card.isCurrent
            Accessible.onPressAction: pagePresenter.show(card.cardID)

            MouseArea {
                anchors.fill: parent
                enabled: !card.isCurrent
                onClicked: pagePresenter.show(card.cardID)
            }
        }
    }

    Column {
        x: HomeStyle.suggestions.answersAt.x
        y: HomeStyle.suggestions.answersAt.y
        visible: pagePresenter.hasCards
        spacing: HomeStyle.suggestions.answersGap

        Text {
            height: HomeStyle.suggestions.questionHeight
            verticalAlignment: Text.AlignVCenter
            text: pagePresenter.question
            color: HomeStyle.secondaryInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.statusSize
            textFormat: Text.PlainText
        }

        Row {
            visible: !pagePresenter.isFieldOpen
            spacing: HomeStyle.fieldSpacing

            SuggestionButton {
                width: HomeStyle.suggestions.noWidth
                isPrimary: false
                glyph: "xmark"
                text: pagePresenter.noText
                onClicked: pagePresenter.openNo()
            }

            SuggestionButton {
                width: HomeStyle.suggestions.adjustWidth
                isPrimary: false
                glyph: "slider.horizontal.3"
                text: pagePresenter.adjustText
                onClicked: pagePresenter.openAdjust()
            }

            SuggestionButton {
                width: HomeStyle.suggestions.yesWidth
                glyph: "checkmark"
                text: pagePresenter.yesText
                onClicked: pagePresenter.approve()
            }
        }

        Loader {
            active: pagePresenter.isFieldOpen
            sourceComponent: SuggestionFieldRow {
                presenter: pagePresenter
            }
        }
    }

    Column {
        anchors.centerIn: parent
        visible: !pagePresenter.hasCards
        spacing: HomeStyle.fieldSpacing

        HomeMascot {
            anchors.horizontalCenter: parent.horizontalCenter
            width: HomeStyle.suggestions.caughtUpMascotWidth
            style: pagePresenter.mascotStyle
            colorHex: pagePresenter.colorHex
            showsPaws: true
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: pagePresenter.caughtUpTitle
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.caughtUpTitleSize
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: pagePresenter.caughtUpLine
            color: HomeStyle.secondaryInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.statusSize
            textFormat: Text.PlainText
        }
    }
}
