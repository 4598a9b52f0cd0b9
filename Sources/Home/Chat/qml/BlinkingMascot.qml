import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The mascot on the composer, blinking on its schedule from the opening of
// home: in an agent's chat the agent, alive with its mood (a busy face does
// not blink), else the user's own mascot with its paws.
Item {
    id: mascot

    required property NotchState state
    required property FrameClock clock
    required property ComposerPresenter presenter
    required property int seed

    readonly property bool still: state.drawsStatically
    readonly property bool blinks: presenter.mascotBlinks(seed, frames.now)

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    FrameDemand {
        id: frames
        clock: mascot.clock
        running: !mascot.still
        interval: HomeStyle.chat.mascotFrameInterval
    }

    Loader {
        id: loader
        width: parent.width
        sourceComponent: mascot.presenter.wozzle.isWozzle ? agent : own
    }

    Component {
        id: agent
        WozzleMascot {
            readonly property int shownMood: mascot.still ? Mascot.Mood.Idle : mascot.presenter.wozzle.mood
            width: mascot.width
            hair: mascot.presenter.wozzle.hair
            hairStyle: mascot.presenter.wozzle.hairStyle
            background: mascot.presenter.wozzle.background
            character: mascot.presenter.wozzle.character
            mood: shownMood
            eyesClosed: mascot.blinks && shownMood === Mascot.Mood.Idle
            now: frames.now
        }
    }

    Component {
        id: own
        HomeMascot {
            width: mascot.width
            style: mascot.presenter.mascotStyle
            colorHex: mascot.state.colorHex
            eyesClosed: mascot.blinks
            showsPaws: true
        }
    }
}
