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

        // Each web link of the message, laid over its words, for the keyboard
        // and a screen reader: Tab reaches it, Return, Space and a screen
        // reader's Press open it, as a click on its words does.
        Repeater {
            model: row.presenter.links(row.text)

            Item {
                id: link
                required property messageLink modelData
                // Where its first and last character stand, read again as the
                // words are laid out anew. As the message changes (a reply
                // streams, is replaced), the links and the words laid out
                // change one after the other: a link is measured only at
                // places the words have.
                readonly property rect first: label.contentHeight > 0 && label.width > 0
                    ? label.positionToRectangle(Math.min(modelData.start, label.length)) : Qt.rect(0, 0, 0, 0)
                readonly property rect last: label.contentHeight > 0 && label.width > 0
                    ? label.positionToRectangle(Math.min(modelData.start + modelData.length, label.length))
                    : Qt.rect(0, 0, 0, 0)
                readonly property bool wraps: last.y > first.y

                function open() {
                    row.presenter.openLink(modelData.url)
                }

                x: label.x + (wraps ? 0 : first.x)
                y: label.y + first.y
                width: wraps ? label.width : last.x - first.x
                height: last.y + last.height - first.y
                activeFocusOnTab: true
                Accessible.role: Accessible.Link
                Accessible.name: modelData.words
                Accessible.focusable: true
                Accessible.onPressAction: link.open()
                Keys.onReturnPressed: link.open()
                Keys.onEnterPressed: link.open()
                Keys.onSpacePressed: link.open()

                FocusRing {
                    visible: link.activeFocus
                    controlRadius: 3
                }
            }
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
