import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The arrow at the end of a row that opens a link.
SymbolGlyph {
    width: 11
    height: 11
    name: "arrow.up.right"
    weight: 1.5
    color: SettingsStyle.rowDetail
}
