import QtQuick
import Velkin.Home

// One row of the message list: a date divider when the day or the hour
// changed, then the message as a system line or a bubble, padded by its
// group spacing.
Column {
    id: row

    required property ChatPagePresenter presenter
    required property string messageID
    required property bool isUser
    required property string text
    required property bool dividerAbove
    required property string dividerLabel
    required property bool isLastInGroup
    required property int spacingAbove
    required property bool isSystemLine

    topPadding: dividerAbove ? 0 : spacingAbove
    leftPadding: HomeStyle.messageLeading
    rightPadding: HomeStyle.messageTrailing

    Text {
        visible: row.dividerAbove
        width: row.width - row.leftPadding - row.rightPadding
        topPadding: HomeStyle.groupSpacing
        bottomPadding: HomeStyle.groupSpacing
        horizontalAlignment: Text.AlignHCenter
        text: row.dividerLabel
        color: HomeStyle.dividerInk
        font.pixelSize: HomeStyle.archivedTextSize
    }

    Loader {
        width: row.width - row.leftPadding - row.rightPadding
        sourceComponent: row.isSystemLine ? systemLine : bubble
    }

    Component {
        id: systemLine
        Text {
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: row.presenter.shownText(row.text)
            textFormat: Text.PlainText
            color: HomeStyle.dividerInk
            font.pixelSize: HomeStyle.archivedTextSize
        }
    }

    Component {
        id: bubble
        MessageBubble {
            presenter: row.presenter
            isUser: row.isUser
            text: row.text
            isLastInGroup: row.isLastInGroup
        }
    }
}
