import QtQuick
import Velkin.Home

// Brings the chat's newest PDF into the side panel.
PanelIconButton {
    id: toggle

    required property NotchState state

    SidePanelPresenter {
        id: panel
        state: toggle.state
    }

    width: HomeStyle.chat.closeFrame
    height: HomeStyle.chat.closeFrame
    symbol: "rectangle.on.rectangle"
    tooltip: panel.toggleTip
    glyphSize: HomeStyle.chat.closeGlyphSize
    ink: HomeStyle.chat.closeInk
    onClicked: panel.showNewestPDF()
}
