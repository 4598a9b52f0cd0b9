import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A text of the settings window in the pinned font, white unless told. A
// screen reader reads it, unless it labels a control named by the same
// words (`readsAlone` false), which would read them twice.
Text {
    property real size: SettingsStyle.rowTitleSize
    property int weight: Font.Normal
    property bool readsAlone: true

    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !readsAlone

    color: SettingsStyle.label
    font.family: SharedStyle.fontFamily
    font.pixelSize: size
    font.weight: weight
}
