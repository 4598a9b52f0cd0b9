import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The column of agent faces hanging from the screen's top right, with the
// collapse pill over two faces or more. The view is exactly the column's
// frame; the pointer over a face opens its card, and a screen reader's
// press on a face opens it too (a click there does the same), as Return on
// it does once the keys brought the keyboard here. The
// pill is a button the pointer, the keyboard and a screen reader press
// alike, named by what it does. Its changes move as the presenter draws them, frame by frame until
// they end.
Item {
    id: column

    required property WozzleDockState state
    required property FrameClock clock
    // Still, for pictures: no blinking, idle faces with open eyes.
    property bool drawsStatically: false

    implicitWidth: presenter.size.width
    implicitHeight: presenter.size.height

    // The keys brought the keyboard to the dock: to the face of `chatID`,
    // else the first face, else (folded) the pill. Tab goes from face to
    // face and the pill, Return opens a face's card with the keyboard, and
    // Escape hands the keyboard back.
    function takeKeyboard(chatID) {
        let first = null
        for (let index = 0; index < faces.count; ++index) {
            const face = faces.itemAt(index)
            if (!face || !face.visible || face.opacity === 0)
                continue
            if (face.chatID === chatID) {
                face.takeFocus()
                return
            }
            first = first || face
        }
        if (first)
            first.takeFocus()
        else
            pill.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onEscapePressed: column.state.leaveByKeys()

    // Faces stand still between blinks: a frame at each blink's edge.
    FrameDemand {
        id: frames
        clock: column.clock
        at: presenter.nextBlink
    }

    FrameDemand {
        clock: column.clock
        until: presenter.animationEnd
    }

    DockColumnPresenter {
        id: presenter
        state: column.state
        frames: frames
        drawsStatically: column.drawsStatically
    }

    Rectangle {
        visible: opacity > 0
        opacity: presenter.pillOpacity
        x: presenter.pillCentre.x - width / 2
        y: presenter.pillCentre.y - height / 2
        width: HomeStyle.dock.pillSize.width
        height: HomeStyle.dock.pillSize.height
        radius: height / 2
        color: HomeStyle.dock.pillInk

        ShapeArea {
            anchors.fill: parent
            radius: height / 2
        }

        // The chevron turns over as the column folds and opens.
        Repeater {
            model: ["chevron.up", "chevron.down"]

            SymbolGlyph {
                required property string modelData
                required property int index
                anchors.centerIn: parent
                width: HomeStyle.dock.chevronSize
                height: width
                visible: opacity > 0
                opacity: index === 0 ? 1 - presenter.fold : presenter.fold
                name: modelData
                color: HomeStyle.dock.chevronInk
                weight: HomeStyle.semiboldGlyph
            }
        }

        AccessibleButton {
            id: pill
            anchors.fill: parent
            text: column.state.isCollapsed ? HomeStyle.dock.expandText : HomeStyle.dock.collapseText
            onClicked: column.state.togglePill()
        }
    }

    Repeater {
        id: faces
        model: presenter.faces

        DockFace {
            clock: column.clock
            onOpened: byKeys => byKeys ? column.state.openCardByKeys(chatID) : column.state.openCard(chatID)
            animates: !column.drawsStatically
            reduceMotion: column.state.reduceMotion
        }
    }
}
