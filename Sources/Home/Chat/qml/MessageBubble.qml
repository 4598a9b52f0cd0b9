import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One user or agent message: its text with the web links underlined, on a
// bubble whose tail marks the last of a group; the user's on the right,
// with a thumbs-up at its corner once an agent took it up.
Item {
    id: row

    required property ChatPagePresenter presenter
    required property bool isUser
    required property string text
    required property bool isLastInGroup
    // Only a user message an agent took up draws its badge, at this clock.
    property FrameClock clock: null
    property date thumbsUpAt

    implicitHeight: label.implicitHeight + 2 * HomeStyle.chat.bubbleInsetY

    BubbleShape {
        x: bubble.x - overhang
        y: bubble.y
        width: bubble.width + 2 * overhang
        height: bubble.height + overhang
        tail: !row.isLastInGroup ? BubbleShape.None : row.isUser ? BubbleShape.Right : BubbleShape.Left
        topColor: row.isUser ? HomeStyle.chat.userTopInk : HomeStyle.chat.bubbleInk
        bottomColor: row.isUser ? HomeStyle.chat.userBottomInk : HomeStyle.chat.bubbleInk
    }

    Item {
        id: bubble
        readonly property real widest: Math.min(HomeStyle.chat.bubbleMaxWidth, row.width - HomeStyle.chat.bubbleGutter)
        width: Math.min(widest, Math.ceil(label.implicitWidth) + 2 * HomeStyle.chat.bubbleInsetX)
        height: row.implicitHeight
        x: row.isUser ? row.width - width : 0

        TextEdit {
            id: label
            x: HomeStyle.chat.bubbleInsetX
            y: HomeStyle.chat.bubbleInsetY
            width: bubble.width - 2 * HomeStyle.chat.bubbleInsetX
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            text: row.presenter.richText(row.text, row.isUser)
            color: row.isUser ? HomeStyle.chat.userTextInk : HomeStyle.textInk
            font.pixelSize: HomeStyle.chat.bubbleTextSize
            onLinkActivated: link => row.presenter.openLink(link)
            // A screen reader reads the message's words, not its markup.
            Accessible.role: Accessible.StaticText
            Accessible.name: row.presenter.shownText(row.text)
        }
    }

    FrameDemand {
        id: frames
        clock: row.clock
        until: badge.settles
    }

    ThumbsUpBadge {
        id: badge
        readonly property real disc: HomeStyle.chat.thumbsUpSize
        x: bubble.x - HomeStyle.chat.thumbsUpOffset - margin
        y: bubble.y + bubble.height + HomeStyle.chat.thumbsUpOffset - disc - margin
        width: disc + 2 * margin
        height: width
        givenAt: row.thumbsUpAt
        now: frames.now
    }
}
