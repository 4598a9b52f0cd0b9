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

    height: HomeStyle.monogramSize

    Rectangle {
        x: HomeStyle.monogramX
        width: HomeStyle.monogramSize
        height: width
        radius: width / 2
        color: HomeStyle.monogramInk

        Text {
            anchors.centerIn: parent
            text: account.state.accountMonogram
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.sidebarTextSize
            font.weight: Font.DemiBold
        }
    }

    Text {
        x: HomeStyle.accountLabelX
        width: HomeStyle.accountLabelWidth
        anchors.verticalCenter: parent.verticalCenter
        text: account.state.accountLabel
        elide: Text.ElideMiddle
        maximumLineCount: 1
        color: HomeStyle.textInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.sidebarTextSize
        font.weight: Font.Bold
    }

    Repeater {
        model: account.state.hasFinishedHomeTour && !account.state.isHomeTourRunning ? 2 : 0

        Item {
            id: button
            required property int index
            readonly property point centre: index === 0 ? HomeStyle.shortcutsButtonCentre : HomeStyle.settingsButtonCentre

            x: centre.x - width / 2
            y: centre.y - height / 2
            width: HomeStyle.iconButtonSize
            height: width

            SymbolGlyph {
                anchors.centerIn: parent
                width: HomeStyle.iconButtonGlyphSize
                height: width
                name: button.index === 0 ? "info.circle" : "gearshape.rounded.fill"
                color: HomeStyle.iconsInk
            }
            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: button.index === 0 ? account.state.toggleShortcuts() : account.presenter.openSettings()
            }
            ToolTip.visible: pointer.containsMouse
            ToolTip.text: button.index === 0 ? account.presenter.shortcutsTip : account.presenter.settingsTip
            Accessible.role: Accessible.Button
            Accessible.name: button.index === 0 ? account.presenter.shortcutsTip : account.presenter.settingsTip
            Accessible.onPressAction: button.index === 0 ? account.state.toggleShortcuts() : account.presenter.openSettings()
        }
    }
}
