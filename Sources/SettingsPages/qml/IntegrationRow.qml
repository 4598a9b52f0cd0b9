import QtQuick
import QtQuick.Controls
import Velkin.SettingsPages

// One app or custom connector of the Integrations page: its logo or symbol,
// name and detail, and its status and buttons; lit while the pointer is on
// it (the model keeps which row that is), with its tooltip, if any, shown
// while the pointer rests on it. A screen reader reads it as a group named
// by the app, its detail as description, around its status and buttons.
Rectangle {
    id: row

    required property SettingsModel settings
    // The row's hover key: "<group>:<name>" or "custom:<id>".
    required property string hoverKey
    property alias title: name.text
    property alias detail: detailText.text
    property bool detailOnOneLine: false
    default property alias leading: logoBox.data
    property alias trailing: trailingBox.data
    property string tooltip

    width: parent ? parent.width : 0
    height: Math.max(66, texts.implicitHeight + 20)
    color: settings.hoveredConnector === hoverKey ? SettingsStyle.rowHover : "transparent"

    Accessible.role: Accessible.Grouping
    Accessible.name: row.title
    Accessible.description: row.detail

    ToolTip.visible: tooltip.length > 0 && pointer.hovered
    ToolTip.text: tooltip

    HoverHandler {
        id: pointer
        onHoveredChanged: {
            if (hovered)
                row.settings.hoveredConnector = row.hoverKey
            else if (row.settings.hoveredConnector === row.hoverKey)
                row.settings.hoveredConnector = ""
        }
    }

    Item {
        id: logoBox
        x: 14
        width: 26
        height: 26
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        id: texts
        x: logoBox.x + logoBox.width + 12
        width: Math.max(0, trailingBox.x - 16 - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        SettingsLabel {
            id: name
            width: parent.width
            size: SettingsStyle.tileNameSize
            weight: Font.DemiBold
            elide: Text.ElideRight
        }
        SettingsLabel {
            id: detailText
            width: parent.width
            size: SettingsStyle.chipTextSize
            color: SettingsStyle.rowDetail
            wrapMode: row.detailOnOneLine ? Text.NoWrap : Text.Wrap
            elide: row.detailOnOneLine ? Text.ElideMiddle : Text.ElideRight
            maximumLineCount: row.detailOnOneLine ? 1 : 2
        }
    }
    Item {
        id: trailingBox
        x: parent.width - 14 - width
        width: childrenRect.width
        height: childrenRect.height
        anchors.verticalCenter: parent.verticalCenter
    }
}
