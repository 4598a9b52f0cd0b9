import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The column of agent faces hanging from the screen's top right, with the
// collapse pill over two faces or more. The view is exactly the column's
// frame; faces have no click of their own (the pointer opens cards).
Item {
    id: column

    required property WozzleDockState state
    required property FrameClock clock
    // Still, for pictures: no blinking, idle faces with open eyes.
    property bool drawsStatically: false

    implicitWidth: presenter.size.width
    implicitHeight: presenter.size.height

    FrameDemand {
        id: frames
        clock: column.clock
        running: presenter.blinks
        interval: HomeStyle.dock.blinkInterval
    }

    DockColumnPresenter {
        id: presenter
        state: column.state
        now: frames.now
        drawsStatically: column.drawsStatically
    }

    Rectangle {
        visible: presenter.showsPill
        x: presenter.pillCentre.x - width / 2
        y: presenter.pillCentre.y - height / 2
        width: HomeStyle.dock.pillSize.width
        height: HomeStyle.dock.pillSize.height
        radius: height / 2
        color: HomeStyle.dock.pillInk

        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.dock.chevronSize
            height: width
            name: presenter.isCollapsed ? "chevron.down" : "chevron.up"
            color: HomeStyle.dock.chevronInk
            weight: HomeStyle.semiboldGlyph
        }

        TapHandler {
            onTapped: column.state.togglePill()
        }
    }

    Repeater {
        model: presenter.faces

        DockFace {
            clock: column.clock
            animates: !column.drawsStatically
        }
    }
}
