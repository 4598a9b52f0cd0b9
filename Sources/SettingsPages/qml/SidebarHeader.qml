import QtQuick
import Velkin.SettingsPages

// A group header of the sidebar, its text starting at x 24 and centred on
// `centreY`.
SettingsLabel {
    property real centreY

    x: 24
    y: centreY - height / 2
    size: SettingsStyle.sectionLabelSize
    weight: Font.DemiBold
    font.letterSpacing: SettingsStyle.letterTracking
    color: SettingsStyle.sectionLabel
}
