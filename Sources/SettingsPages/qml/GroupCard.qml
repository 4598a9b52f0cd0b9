import QtQuick
import Velkin.SettingsPages

// A rounded card holding rows one under the other; `hugs` makes it only as
// wide as its content.
Rectangle {
    id: card

    property bool hugs: false
    // The setting the whole card stands for, ringed 6 beyond its edges.
    property string setting
    default property alias content: body.data

    width: hugs ? body.implicitWidth : (parent ? parent.width : 0)
    height: body.implicitHeight
    radius: 12
    color: SettingsStyle.card

    // Only the rows are clipped: the ring reaches beyond the card.
    Item {
        anchors.fill: parent
        clip: true

        Column {
            id: body
            width: card.hugs ? implicitWidth : card.width
        }
    }
    SettingAnchor {
        setting: card.setting
        outset: 6
    }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "transparent"
        border.width: 1
        border.color: SettingsStyle.cardBorder
    }
}
