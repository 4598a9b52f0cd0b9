import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A word set beside keycaps.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.family: SharedStyle.fontFamily
    font.pixelSize: TourStyle.sideWordSize
    font.weight: Font.Medium
    color: TourStyle.sideWord
}
