import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The home window's close button: a grey cross in a 24-point square.
Item {
    id: button

    required property HomeWindowPresenter presenter

    width: HomeStyle.chat.closeFrame
    height: HomeStyle.chat.closeFrame

    SymbolGlyph {
        anchors.centerIn: parent
        width: HomeStyle.chat.closeGlyphSize
        height: width
        name: "xmark"
        color: HomeStyle.chat.closeInk
    }

    AccessibleButton {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        text: button.presenter.closeTooltip
        onClicked: button.presenter.close()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    ToolTip.visible: pointer.hovered
    ToolTip.text: button.presenter.closeTooltip
}
