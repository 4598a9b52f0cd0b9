import QtQuick
import Velkin.Overlay
import Velkin.SharedUI

// The companion on one display: its glyph, the texts beside it and the
// marks that fly off to new agents. Everything it shows comes from the
// frame, which works it out from the state and the clock.
Item {
    id: view

    required property BuddyState state
    required property real displayID
    required property FrameClock clock
    property real windowWidth: width

    BuddyFrame {
        id: frame
        state: view.state
        displayID: view.displayID
        windowWidth: view.windowWidth
        now: frames.now
    }

    FrameDemand {
        id: frames
        clock: view.clock
        running: frame.needsFrames
        until: frame.fadeUntil
    }

    // The glyphs' clocks stand outside the glyphs' loader: a demand made as
    // the companion shows would tell the time again in the middle of the
    // fade that shows it.
    FrameDemand {
        id: waveformClock
        clock: view.clock
        running: frame.showsWaveform && frame.glyphsMove
        interval: 1 / 36
    }

    FrameDemand {
        id: spinnerClock
        clock: view.clock
        running: frame.showsSpinner && frame.glyphsMove
    }

    // The companion and the texts beside it, faded together.
    Item {
        anchors.fill: parent
        opacity: frame.companionOpacity
        visible: opacity > 0

        // The glyph springs after the pointer; whichever of its forms shows
        // moves with it, and those hidden do not move at all. It is made only
        // on the display where the companion shows: elsewhere nothing of it
        // follows the pointer, and it starts where the companion arrives.
        Loader {
            active: parent.visible
            sourceComponent: Component {
                Item {
                    x: view.state.glyphPosition.x
                    y: view.state.glyphPosition.y

                    TriangleItem {
                        x: -width / 2
                        y: -height / 2
                        color: frame.triangleColor
                        glowRadius: view.state.glowRadius
                        turn: view.state.rotationDegrees
                        scale: view.state.scale
                        opacity: frame.triangleModeOpacity * frame.greetingFadeIn
                        visible: opacity > 0

                        Behavior on turn {
                            enabled: !view.state.isFlying
                            NumberAnimation { duration: OverlayStyle.rotationEase; easing.type: Easing.InOutQuad }
                        }
                        Behavior on color {
                            ColorAnimation { duration: OverlayStyle.triangleModeFade; easing.type: Easing.InQuad }
                        }
                        // A greeting fades the companion in frame by frame on its own.
                        Behavior on opacity {
                            enabled: !frame.isGreeting
                            NumberAnimation { duration: OverlayStyle.triangleModeFade; easing.type: Easing.InQuad }
                        }
                    }

                    WaveformItem {
                        x: -width / 2
                        y: -height / 2
                        level: view.state.audioLevel
                        color: frame.color
                        time: waveformClock.now
                        opacity: frame.showsWaveform ? 1 : 0
                        visible: opacity > 0

                        Behavior on opacity { NumberAnimation { duration: OverlayStyle.glyphModeFade; easing.type: Easing.InQuad } }
                    }

                    SpinnerItem {
                        x: -width / 2
                        y: -height / 2
                        color: frame.color
                        time: spinnerClock.now
                        opacity: frame.showsSpinner ? 1 : 0
                        visible: opacity > 0

                        Behavior on opacity { NumberAnimation { duration: OverlayStyle.glyphModeFade; easing.type: Easing.InQuad } }
                    }
                }
            }
        }

        BubbleView {
            objectName: "label"
            visible: frame.hasLabel
            text: frame.labelText
            color: frame.color
            maxWidth: OverlayStyle.labelMaxWidth
            x: frame.labelCentre.x - width / 2
            y: frame.labelCentre.y - height / 2
            transformOrigin: Item.TopLeft
            scale: view.state.labelScale

            Behavior on scale { SpringAnimation { spring: OverlayStyle.labelSpring; damping: OverlayStyle.labelDamping } }
        }

        BubbleView {
            objectName: "textBubble"
            visible: frame.hasTextBubble
            text: frame.textBubble
            color: frame.color
            maxWidth: OverlayStyle.bubbleMaxWidth
            x: frame.textBubbleCentre.x - width / 2
            y: frame.textBubbleCentre.y - height / 2
        }

        BubbleView {
            objectName: "agentBubble"
            visible: frame.hasAgentBubble
            text: frame.agentBubbleText
            color: frame.color
            maxWidth: OverlayStyle.bubbleMaxWidth
            opacity: frame.agentBubbleOpacity
            x: frame.agentBubbleOrigin.x
            y: frame.agentBubbleOrigin.y
        }
    }

    // New agents' marks fly whether or not the companion is shown here.
    Repeater {
        model: frame.spawnFlights

        TriangleItem {
            required property var modelData
            side: modelData.size
            color: modelData.color
            glowRadius: modelData.glowRadius
            turn: -35
            x: modelData.position.x - width / 2
            y: modelData.position.y - height / 2
        }
    }

    Item {
        anchors.fill: parent
        opacity: frame.companionOpacity
        visible: opacity > 0

        GreetingCaption {
            visible: frame.hasGreeting
            text: frame.greetingCaption
            color: frame.color
            opacity: frame.greetingOpacity
            x: frame.greetingOrigin.x
            y: frame.greetingOrigin.y
        }

        StreamCaption {
            visible: frame.hasCaption
            words: frame.captionWords
            wordOpacities: frame.captionWordOpacities
            color: frame.color
            opacity: frame.captionOpacity
            x: frame.captionOrigin.x
            y: frame.captionOrigin.y
        }

        GreetingCaption {
            visible: frame.hasQuip
            text: frame.quipText
            color: frame.color
            opacity: frame.quipOpacity
            x: frame.quipOrigin.x
            y: frame.quipOrigin.y
        }
    }
}
