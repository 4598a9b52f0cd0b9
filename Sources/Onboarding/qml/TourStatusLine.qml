import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The line under a step: its status, or why the microphone failed.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.family: SharedStyle.fontFamily
    font.pixelSize: TourStyle.smallTextSize
    font.weight: Font.Medium
    color: TourStyle.status
}
