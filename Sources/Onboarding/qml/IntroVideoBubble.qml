import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The intro video in a rounded bubble with a soft shadow, its progress along
// the bottom edge, the whole seconds left under it, and the corner caption
// over its top-left corner.
Item {
    id: view

    required property IntroVideoModel video
    required property FrameClock clock
    // What fills the bubble: the player's picture, or a still.
    property Item content

    width: 362
    height: 239

    onContentChanged: {
        if (content) {
            content.parent = screen;
            content.anchors.fill = screen;
            // The picture rounds its own corners: a clip would cut them square.
            content.radius = TourStyle.videoRadius;
        }
    }

    FrameDemand {
        id: frames
        clock: view.clock
        until: frame.animationEnd
    }

    IntroVideoBubbleFrame {
        id: frame
        model: view.video
        now: frames.now
    }

    BubbleShadow {
        x: 16 - 3 * blur
        y: 16 + 4 - 3 * blur
        width: 330 + 6 * blur
        height: 186 + 6 * blur
        color: TourStyle.videoShadow
        radius: TourStyle.videoRadius
        blur: 6
    }

    Item {
        id: bubble
        x: 16
        y: 16
        width: 330
        height: 186

        Item {
            id: screen
            anchors.fill: parent
        }

        VideoProgressBar {
            anchors.fill: parent
            progress: frame.progress
            barHeight: 3.5
            radius: TourStyle.videoRadius
            color: TourStyle.videoProgress
        }
    }

    Text {
        anchors.right: bubble.right
        anchors.top: bubble.bottom
        anchors.topMargin: 7
        height: 14
        text: frame.countdown
        textFormat: Text.PlainText
        color: TourStyle.videoText
        font.family: SharedStyle.fontFamily
        font.pixelSize: TourStyle.videoCountdownSize
        font.weight: Font.DemiBold
    }

    Item {
        visible: frame.showsCaption
        x: bubble.x
        y: bubble.y
        width: Math.min(captionText.implicitWidth + 16, 314)
        height: 23
        opacity: frame.captionOpacity

        GlowRect {
            anchors.fill: parent
            anchors.margins: -glowRadius
            color: TourStyle.videoCaption
            radius: 5.5
            glowRadius: 7
            glowOpacity: 0.8
        }

        Text {
            id: captionText
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: Text.AlignVCenter
            text: frame.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: TourStyle.videoText
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.videoCaptionSize
            font.weight: Font.DemiBold
        }
    }
}
