import QtQuick
import Velkin.Home
import Velkin.SharedUI

// An agent's bubble with three dots pulsing in turn while a reply has not
// written its first word.
Item {
    id: bubble

    required property ChatPagePresenter presenter
    required property FrameClock clock

    implicitWidth: dots.width + 2 * HomeStyle.chat.typingBubblePadding
    implicitHeight: HomeStyle.chat.typingBubbleHeight

    FrameDemand {
        id: frames
        clock: bubble.clock
        running: bubble.visible
        interval: HomeStyle.chat.typingFrameInterval
    }

    BubbleShape {
        x: -overhang
        width: parent.width + 2 * overhang
        height: parent.height + overhang
        tail: BubbleShape.Left
        topColor: HomeStyle.chat.bubbleInk
    }

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: HomeStyle.chat.typingDotGap

        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: HomeStyle.chat.typingDotSize
                height: width
                radius: width / 2
                color: HomeStyle.textInk
                opacity: bubble.presenter.typingDotOpacity(index, frames.now)
            }
        }
    }
}
