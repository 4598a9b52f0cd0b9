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

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.presenter.close()
    }

    ToolTip.visible: pointer.containsMouse
    ToolTip.text: button.presenter.closeTooltip

    Accessible.role: Accessible.Button
    Accessible.name: button.presenter.closeTooltip
    Accessible.onPressAction: button.presenter.close()
}
