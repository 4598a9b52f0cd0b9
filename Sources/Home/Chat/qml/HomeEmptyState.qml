import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The home column with no chat open: the talk pill with the mascot standing
// on it, the greeting and the hint naming the talk shortcut, centred in a
// tall column.
Item {
    id: empty

    required property NotchState state
    required property FrameClock clock
    required property bool drawsFieldAsText
    // Which top corners lie on the body's rounded edge.
    property bool roundsTopLeft: false
    property bool roundsTopRight: false

    // The keyboard to the composer in text mode, else to the talk pill.
    function takeKeyboard() {
        if (composer.item)
            composer.item.takeKeyboard()
        else
            pill.takeFocus()
    }

    // Typing into home starts text mode: what follows is the message, a
    // space too, which the pill would otherwise take as a press until the
    // composer's field has the keyboard.
    Connections {
        target: empty.state
        function onComposerModeChanged() {
            if (empty.state.composerMode === NotchState.Text)
                pill.releaseFocus()
        }
    }

    HomeEmptyStatePresenter {
        id: presenter
        state: empty.state
        now: empty.clock.now
        columnHeight: empty.height
    }

    TopBand {
        width: parent.width
        roundsLeft: empty.roundsTopLeft
        roundsRight: empty.roundsTopRight
    }

    TalkPill {
        id: pill
        anchors.horizontalCenter: parent.horizontalCenter
        y: presenter.blockTop + HomeStyle.chat.emptyPillCentreY - height / 2
        designedWidth: HomeStyle.chat.emptyPillSize.width
        height: HomeStyle.chat.emptyPillSize.height
        state: empty.state
        title: presenter.pillTitle
        accessibleName: mascotPresenter.talkTitle
        accessibleDescription: presenter.pillTitle
    }

    ComposerPresenter {
        id: mascotPresenter
        state: empty.state
        clock: empty.clock
    }

    BlinkingMascot {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: pill.top
        anchors.bottomMargin: -HomeStyle.chat.mascotOverlap
        width: HomeStyle.chat.emptyMascotWidth
        state: empty.state
        clock: empty.clock
        presenter: mascotPresenter
        seed: HomeStyle.chat.emptyMascotSeed
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: presenter.blockTop + HomeStyle.chat.greetingCentreY - height / 2
        width: Math.min(implicitWidth, empty.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: presenter.greeting
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: HomeStyle.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.chat.greetingTextSize
        font.weight: Font.Bold
    }

    Text {
        id: hint
        anchors.horizontalCenter: parent.horizontalCenter
        y: presenter.blockTop + HomeStyle.chat.sublineCentreY - height / 2
        width: Math.min(implicitWidth, empty.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: presenter.hint
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: HomeStyle.secondaryInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.chat.titleSize
    }

    // Typing anywhere on the page opens the composer's field, which only
    // text mode shows: a keyboard user and a screen reader find the way to
    // it by role and name on the hint's line, as on a chat's type pill,
    // without a pill drawn there; the keyboard on it rings the line.
    AccessibleButton {
        id: typeHere
        visible: empty.state.composerMode !== NotchState.Text && !empty.drawsFieldAsText
        anchors.horizontalCenter: parent.horizontalCenter
        y: presenter.blockTop + HomeStyle.chat.sublineCentreY - height / 2
        width: hint.width
        height: hint.height
        focusRadius: HomeStyle.highlightRadius
        text: mascotPresenter.typeName
        onClicked: mascotPresenter.typeClicked()
        // The pointer's clicks on the hint go on as before, to the page: an
        // item of no size holds no point.
        containmentMask: Item { }
    }

    // Only in text mode: the pill in the middle is the voice form.
    Loader {
        id: composer
        active: empty.state.composerMode === NotchState.Text
        x: HomeStyle.chat.composerLeading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.chat.composerBottom
        sourceComponent: Composer {
            state: empty.state
            clock: empty.clock
            columnWidth: empty.width
            drawsFieldAsText: empty.drawsFieldAsText
        }
    }
}
