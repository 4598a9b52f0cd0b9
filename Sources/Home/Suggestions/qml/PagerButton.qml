import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A chevron of the suggestions pager: a white capsule, grey while it cannot
// move. `text` is what a screen reader calls it.
AccessibleButton {
    id: control

    required property string glyph

    implicitWidth: HomeStyle.suggestions.pagerButtonSize.width
    implicitHeight: HomeStyle.suggestions.pagerButtonSize.height

    background: Rectangle {
        radius: height / 2
        color: control.enabled ? HomeStyle.textInk : HomeStyle.suggestions.pagerDisabledFill
    }

    contentItem: Item {
        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.suggestions.pagerGlyphSize
            height: width
            name: control.glyph
            color: control.enabled ? HomeStyle.suggestions.pagerGlyphInk : HomeStyle.suggestions.pagerGlyphDisabledInk
            weight: HomeStyle.boldGlyph
        }
    }
}
