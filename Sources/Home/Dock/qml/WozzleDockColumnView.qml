import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The column of agent faces hanging from the screen's top right, with the
// collapse pill over two faces or more. The view is exactly the column's
// frame; the pointer over a face opens its card, and a screen reader's
// press on a face opens it too (a click there does the same). The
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
        now: frames.now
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
            anchors.fill: parent
            text: column.state.isCollapsed ? HomeStyle.dock.expandText : HomeStyle.dock.collapseText
            onClicked: column.state.togglePill()
        }
    }

    Repeater {
        model: presenter.faces

        DockFace {
            clock: column.clock
            onOpened: column.state.openCard(chatID)
            animates: !column.drawsStatically
            reduceMotion: column.state.reduceMotion
        }
    }
}
