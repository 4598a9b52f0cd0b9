import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The bottom of the sidebar: the account's monogram and label, and once the
// home tour is done the shortcuts and settings buttons.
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

    Text {
        x: HomeStyle.chat.accountLabelX
        width: HomeStyle.chat.accountLabelWidth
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
        model: account.state.hasFinishedHomeTour && !account.state.isHomeTourRunning ? 2 : 0

        Item {
            id: button
            required property int index
            readonly property point centre: index === 0 ? HomeStyle.chat.shortcutsButtonCentre : HomeStyle.chat.settingsButtonCentre

            x: centre.x - width / 2
            y: centre.y - height / 2
            width: HomeStyle.chat.iconButtonSize
            height: width

            SymbolGlyph {
                anchors.centerIn: parent
                width: HomeStyle.chat.iconButtonGlyphSize
                height: width
                name: button.index === 0 ? "info.circle" : "gearshape.rounded.fill"
                color: HomeStyle.chat.iconsInk
            }
            AccessibleButton {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                text: button.index === 0 ? account.presenter.shortcutsTip : account.presenter.settingsTip
                onClicked: button.index === 0 ? account.state.toggleShortcuts() : account.presenter.openSettings()

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
            ToolTip.visible: pointer.hovered
            ToolTip.text: button.index === 0 ? account.presenter.shortcutsTip : account.presenter.settingsTip
        }
    }
}
