import QtQuick
import Velkin.SettingsPages

// A row that is itself a button: a click anywhere on it emits clicked(), and
// a screen reader reads it as a button named by its title.
SettingsButton {
    id: row

    property alias title: face.title
    property alias detail: face.detail
    property alias symbol: face.symbol
    property alias symbolColor: face.symbolColor
    property alias setting: face.setting
    default property alias trailing: face.trailing

    width: parent ? parent.width : 0
    implicitHeight: face.implicitHeight
    focusRadius: 12
    accessibleName: row.title
    Accessible.description: row.detail

    contentItem: SettingsRowFace {
        id: face
    }
}
