import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A text of the settings window in the pinned font, white unless told.
Text {
    property real size: SettingsStyle.rowTitleSize
    property int weight: Font.Normal

    color: SettingsStyle.label
    font.family: SharedStyle.fontFamily
    font.pixelSize: size
    font.weight: weight
}
