import QtQuick
import QtQuick.Templates as T
import Velkin.Home
import Velkin.SharedUI

// A chevron of the suggestions pager: a white capsule, grey while it cannot
// move.
T.AbstractButton {
    id: control

    required property string glyph

    implicitWidth: HomeStyle.pagerButtonSize.width
    implicitHeight: HomeStyle.pagerButtonSize.height

    background: Rectangle {
        radius: height / 2
        color: control.enabled ? HomeStyle.textInk : HomeStyle.pagerDisabledFill
    }

    contentItem: Item {
        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.pagerGlyphSize
            height: width
            name: control.glyph
            color: control.enabled ? HomeStyle.pagerGlyphInk : HomeStyle.pagerGlyphDisabledInk
            weight: HomeStyle.boldGlyph
        }
    }
}
