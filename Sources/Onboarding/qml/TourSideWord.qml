import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A word set beside keycaps.
Text {
    textFormat: Text.PlainText
    font.family: SharedStyle.fontFamily
    font.pixelSize: TourStyle.sideWordSize
    font.weight: Font.Medium
    color: TourStyle.sideWord
}
