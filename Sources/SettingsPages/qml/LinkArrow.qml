import QtQuick
import Velkin.SettingsPages

// The arrow at the end of a row that opens a link.
SettingsSymbol {
    width: 11
    height: 11
    name: "arrow.up.right"
    weight: 1.5
    color: SettingsStyle.rowDetail
}
