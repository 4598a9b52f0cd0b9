import QtQuick
import Velkin.SettingsPages

// One cap per key, in order; a key listed twice gets two caps.
Row {
    required property var caps

    spacing: 4.5

    Repeater {
        model: parent.caps

        Rectangle {
            required property string modelData

            width: cap.implicitWidth + 12
            height: 18.5
            radius: 5
            color: SettingsStyle.chip

            SettingsLabel {
                id: cap
                readsAlone: false
                anchors.centerIn: parent
                text: parent.modelData
                size: SettingsStyle.keyCapSize
                weight: Font.Medium
                font.family: "monospace"
            }
        }
    }
}
