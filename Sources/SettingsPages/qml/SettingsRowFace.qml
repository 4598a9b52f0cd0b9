import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A row of a card: an optional symbol, the title over an optional detail
// that wraps, and the trailing control. With `actionable` the whole row is a
// button that emits clicked(); otherwise it takes no focus of its own.
SettingsButton {
    id: row

    property string title
    property string detail
    property string symbol
    property color symbolColor: SettingsStyle.label
    property bool actionable: false
    // The setting the row stands for, ringed at its edges.
    property string setting
    default property alias trailing: trailingBox.data

    width: parent ? parent.width : 0
    implicitHeight: Math.max(detail.length > 0 ? 54 : 38, texts.implicitHeight + 18)
    focusPolicy: actionable ? Qt.StrongFocus : Qt.NoFocus
    activeFocusOnTab: actionable
    focusRadius: 12
    hoverEnabled: actionable
    // A plain row is a group that names what its control sets.
    accessibleRole: actionable ? Accessible.Button : Accessible.Grouping
    accessibleName: row.title
    Accessible.description: row.detail

    // Presses on a plain row do nothing, but the row still covers its area.
    onClicked: {}

    SettingAnchor {
        setting: row.setting
    }

    contentItem: Item {
        SymbolGlyph {
            id: icon
            visible: row.symbol.length > 0
            x: 14
            width: visible ? 18 : 0
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            name: row.symbol
            color: row.symbolColor
            weight: 1.2
        }
        Column {
            id: texts
            x: icon.visible ? 14 + 18 + 12 : 14
            width: Math.max(0, trailingBox.x - 12 - x)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            SettingsLabel {
                width: parent.width
                text: row.title
                size: SettingsStyle.rowTitleSize
                weight: Font.Medium
                elide: Text.ElideRight
            }
            SettingsLabel {
                visible: row.detail.length > 0
                width: parent.width
                text: row.detail
                size: SettingsStyle.rowDetailSize
                color: SettingsStyle.rowDetail
                wrapMode: Text.Wrap
            }
        }
        Item {
            id: trailingBox
            // What the control in it sets, for its accessible name.
            readonly property string rowTitle: row.title
            x: parent.width - 14 - width
            width: childrenRect.width
            height: childrenRect.height
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
