import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One row of the message list: a date divider when the day or the hour
// changed, then the message as a system line, an agent's run or a bubble,
// padded by its group spacing.
Column {
    id: row

    required property ChatPagePresenter presenter
    required property NotchState state
    required property FrameClock clock
    required property string messageID
    required property bool isUser
    required property string text
    required property bool dividerAbove
    required property string dividerLabel
    required property bool isLastInGroup
    required property int spacingAbove
    required property bool isSystemLine
    required property bool isRunRecord
    required property date thumbsUpAt

    topPadding: dividerAbove ? 0 : spacingAbove

    leftPadding: HomeStyle.chat.messageLeading
    rightPadding: HomeStyle.chat.messageTrailing

    Text {
        visible: row.dividerAbove
        width: row.width - row.leftPadding - row.rightPadding
        topPadding: HomeStyle.chat.groupSpacing
        bottomPadding: HomeStyle.chat.groupSpacing
        horizontalAlignment: Text.AlignHCenter
        text: row.dividerLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: HomeStyle.chat.dividerInk
        font: HomeStyle.chat.dividerFont
    }

    // The first answer of the question the row's run waits on; none for
    // any other row.
    function firstAnswer() {
        return content.item && content.item.firstAnswer ? content.item.firstAnswer() : null
    }

    Loader {
        id: content
        width: row.width - row.leftPadding - row.rightPadding
        sourceComponent: row.isSystemLine ? systemLine : row.isRunRecord ? run : bubble
    }

    Component {
        id: systemLine
        Text {
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: row.presenter.shownText(row.text)
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: HomeStyle.chat.systemLineInk
            font.pixelSize: HomeStyle.chat.archivedTextSize
        }
    }

    Component {
        id: run
        WozzleWorkView {
            state: row.state
            clock: row.clock
            page: row.presenter
            messageID: row.messageID
        }
    }

    Component {
        id: bubble
        MessageBubble {
            presenter: row.presenter
            isUser: row.isUser
            text: row.text
            isLastInGroup: row.isLastInGroup
            clock: row.clock
            thumbsUpAt: row.thumbsUpAt
        }
    }
}
