import QtQuick
import Velkin.Home

// One user or agent message: its text with the web links underlined, on a
// bubble whose tail marks the last of a group; the user's on the right.
Item {
    id: row

    required property ChatPagePresenter presenter
    required property bool isUser
    required property string text
    required property bool isLastInGroup

    implicitHeight: label.implicitHeight + 2 * HomeStyle.bubbleInsetY

    BubbleShape {
        x: bubble.x - overhang
        y: bubble.y
        width: bubble.width + 2 * overhang
        height: bubble.height + overhang
        tail: !row.isLastInGroup ? BubbleShape.None : row.isUser ? BubbleShape.Right : BubbleShape.Left
        topColor: row.isUser ? HomeStyle.userTopInk : HomeStyle.bubbleInk
        bottomColor: row.isUser ? HomeStyle.userBottomInk : HomeStyle.bubbleInk
    }

    Item {
        id: bubble
        readonly property real widest: Math.min(HomeStyle.bubbleMaxWidth, row.width - HomeStyle.bubbleGutter)
        width: Math.min(widest, Math.ceil(label.implicitWidth) + 2 * HomeStyle.bubbleInsetX)
        height: row.implicitHeight
        x: row.isUser ? row.width - width : 0

        TextEdit {
            id: label
            x: HomeStyle.bubbleInsetX
            y: HomeStyle.bubbleInsetY
            width: bubble.width - 2 * HomeStyle.bubbleInsetX
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            text: row.presenter.richText(row.text, row.isUser)
            color: row.isUser ? HomeStyle.userTextInk : HomeStyle.textInk
            font.pixelSize: HomeStyle.bubbleTextSize
            onLinkActivated: link => row.presenter.openLink(link)
        }
    }
}
