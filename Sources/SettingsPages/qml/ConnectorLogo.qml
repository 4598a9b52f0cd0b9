import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// An app's logo, 26 points square with rounded corners; the placeholder
// while it loads, when it fails, when it has none or in still pictures.
Item {
    id: logo

    required property url source
    required property bool drawsStatically

    width: 26
    height: 26

    SymbolGlyph {
        visible: image.status !== Image.Ready
        anchors.centerIn: parent
        width: 16
        height: 16
        name: "square.grid.2x2"
        color: SettingsStyle.rowDetail
    }
    Image {
        id: image
        anchors.fill: parent
        source: logo.drawsStatically ? "" : logo.source
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(52, 52)
        visible: status === Image.Ready
    }
}
