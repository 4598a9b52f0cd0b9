import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The home window's close button: a grey cross in a 24-point square.
Item {
    id: button

    required property HomeWindowPresenter presenter

    width: HomeStyle.closeFrame
    height: HomeStyle.closeFrame

    SymbolGlyph {
        anchors.centerIn: parent
        width: HomeStyle.closeGlyphSize
        height: width
        name: "xmark"
        color: HomeStyle.closeInk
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
