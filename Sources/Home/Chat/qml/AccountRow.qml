import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The bottom of the sidebar: the account's monogram and label, and once the
// home tour is done the shortcuts and settings buttons, and Quit where the
// desktop has no tray.
Item {
    id: account

    required property NotchState state
    required property HomeSidebarPresenter presenter

    height: HomeStyle.chat.monogramSize

    Rectangle {
        x: HomeStyle.chat.monogramX
        width: HomeStyle.chat.monogramSize
        height: width
        radius: width / 2
        color: HomeStyle.chat.monogramInk

        Text {
            anchors.centerIn: parent
            text: account.state.accountMonogram
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.chat.sidebarTextSize
            font.weight: Font.DemiBold
        }
    }

    // The buttons at the row's right end, the last at the settings' place
    // and each other one a step to its left: shortcuts and settings once the
    // home tour is done, and Quit after them while no tray offers it.
    readonly property var buttons: !account.state.hasFinishedHomeTour || account.state.isHomeTourRunning ? []
        : (account.state.offersQuit ? ["shortcuts", "settings", "quit"] : ["shortcuts", "settings"])
    readonly property real buttonStep: HomeStyle.chat.settingsButtonCentre.x - HomeStyle.chat.shortcutsButtonCentre.x

    Text {
        x: HomeStyle.chat.accountLabelX
        // A step shorter for each button past the two it was made beside.
        width: HomeStyle.chat.accountLabelWidth - Math.max(account.buttons.length - 2, 0) * account.buttonStep
        anchors.verticalCenter: parent.verticalCenter
        text: account.state.accountLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        elide: Text.ElideMiddle
        maximumLineCount: 1
        color: HomeStyle.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.chat.sidebarTextSize
        font.weight: Font.Bold
    }

    Repeater {
        model: account.buttons

        Item {
            id: button
            required property int index
            required property string modelData
            readonly property string tip: modelData === "shortcuts" ? account.presenter.shortcutsTip
                : (modelData === "settings" ? account.presenter.settingsTip : account.presenter.quitTip)

            x: HomeStyle.chat.settingsButtonCentre.x - (account.buttons.length - 1 - index) * account.buttonStep - width / 2
            y: HomeStyle.chat.settingsButtonCentre.y - height / 2
            width: HomeStyle.chat.iconButtonSize
            height: width

            SymbolGlyph {
                anchors.centerIn: parent
                width: HomeStyle.chat.iconButtonGlyphSize
                height: width
                name: button.modelData === "shortcuts" ? "info.circle"
                    : (button.modelData === "settings" ? "gearshape.rounded.fill" : "power")
                color: HomeStyle.chat.iconsInk
            }
            AccessibleButton {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                text: button.tip
                onClicked: {
                    if (button.modelData === "shortcuts")
                        account.state.toggleShortcuts()
                    else if (button.modelData === "settings")
                        account.presenter.openSettings()
                    else
                        account.state.quit()
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
            ToolTip.visible: pointer.hovered
            ToolTip.text: button.tip
        }
    }
}
