import QtQuick
import Velkin.Home

// The five invisible handles that resize the home window: its sides, its
// bottom and its two bottom corners (the corners in front).
Item {
    id: handles

    required property HomeWindowPresenter presenter

    Repeater {
        model: [
            { edge: HomeWindowPresenter.Left },
            { edge: HomeWindowPresenter.Right },
            { edge: HomeWindowPresenter.Bottom },
            { edge: HomeWindowPresenter.BottomLeft },
            { edge: HomeWindowPresenter.BottomRight },
        ]

        MouseArea {
            id: handle

            required property var modelData
            readonly property rect frame: {
                switch (modelData.edge) {
                case HomeWindowPresenter.Left:
                    return handles.presenter.leftHandle
                case HomeWindowPresenter.Right:
                    return handles.presenter.rightHandle
                case HomeWindowPresenter.Bottom:
                    return handles.presenter.bottomHandle
                case HomeWindowPresenter.BottomLeft:
                    return handles.presenter.bottomLeftHandle
                }
                return handles.presenter.bottomRightHandle
            }
            property point pressedAt

            x: frame.x
            y: frame.y
            width: frame.width
            height: frame.height
            hoverEnabled: true
            onEntered: handles.presenter.enterHandle(modelData.edge)
            onExited: handles.presenter.leaveHandle()
            // A drag starts only once the pointer has moved a point.
            onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                if (!pressed || (Math.abs(mouse.x - pressedAt.x) < 1 && Math.abs(mouse.y - pressedAt.y) < 1))
                    return
                handles.presenter.dragHandle(modelData.edge)
            }
            onReleased: handles.presenter.releaseHandle(modelData.edge)
            onDoubleClicked: handles.presenter.resetSize()
        }
    }
}
