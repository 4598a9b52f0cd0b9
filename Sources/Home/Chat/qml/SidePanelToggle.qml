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

    width: HomeStyle.closeFrame
    height: HomeStyle.closeFrame
    symbol: "rectangle.on.rectangle"
    tooltip: panel.toggleTip
    glyphSize: HomeStyle.closeGlyphSize
    ink: HomeStyle.closeInk
    onClicked: panel.showNewestPDF()
}
