import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// What a row of a card shows: an optional symbol, the title over an optional
// detail that wraps, and the trailing control. A plain row (`SettingsRow`)
// is one; a row that is itself a button (`ActionRow`) has one as its face.
Item {
    id: face

    property string title
    property string detail
    property string symbol
    property color symbolColor: SettingsStyle.label
    // The setting the row stands for, ringed at its edges.
    property string setting
    default property alias trailing: trailingBox.data

    implicitHeight: Math.max(detail.length > 0 ? 54 : 38, texts.implicitHeight + 18)

    SettingAnchor {
        setting: face.setting
    }

    SymbolGlyph {
        id: icon
        visible: face.symbol.length > 0
        x: 14
        width: visible ? 18 : 0
        height: 18
        anchors.verticalCenter: parent.verticalCenter
        name: face.symbol
        color: face.symbolColor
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
            text: face.title
            size: SettingsStyle.rowTitleSize
            weight: Font.Medium
            elide: Text.ElideRight
        }
        SettingsLabel {
            visible: face.detail.length > 0
            width: parent.width
            text: face.detail
            size: SettingsStyle.rowDetailSize
            color: SettingsStyle.rowDetail
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: trailingBox
        // What the control in it sets, for its accessible name.
        readonly property string rowTitle: face.title
        x: parent.width - 14 - width
        width: childrenRect.width
        height: childrenRect.height
        anchors.verticalCenter: parent.verticalCenter
    }
}
