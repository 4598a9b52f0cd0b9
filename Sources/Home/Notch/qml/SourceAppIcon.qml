import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A connected app's small icon: its logo once loaded, else (and in a still
// picture, which loads nothing) its glyph.
Item {
    id: icon

    property url logoSource
    required property string glyph
    required property bool drawsStatically

    implicitWidth: HomeStyle.notch.appIconSize
    implicitHeight: HomeStyle.notch.appIconSize

    Image {
        id: logo
        anchors.fill: parent
        visible: status === Image.Ready
        source: icon.drawsStatically ? "" : icon.logoSource
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width * 2, height * 2)
    }

    SymbolGlyph {
        anchors.centerIn: parent
        visible: !logo.visible
        width: HomeStyle.notch.appGlyphSize
        height: width
        name: icon.glyph
        color: HomeStyle.textInk
    }
}
