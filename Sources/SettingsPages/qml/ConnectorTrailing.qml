import QtQuick
import Velkin.SettingsPages

// The right-hand side of an integration's row: its status with a dot, an
// extra white button, and the main button in the row's style. The buttons
// are named with the app they act on, and the status reads as text.
Row {
    id: trailing

    // The app or connector of the row.
    required property string subject
    required property string status
    required property string dot
    required property string button
    required property bool buttonIsBlue
    required property bool buttonEnabled
    required property string secondary
    signal pressed
    signal secondaryPressed

    spacing: 12

    Row {
        visible: trailing.status.length > 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            visible: trailing.dot.length > 0
            width: 6
            height: 6
            radius: 3
            anchors.verticalCenter: parent.verticalCenter
            color: trailing.dot === "green" ? SettingsStyle.readyDot : SettingsStyle.reconnectDot
        }
        SettingsLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: trailing.status
            size: SettingsStyle.chipTextSize
            color: trailing.dot.length > 0 ? SettingsStyle.statusText : SettingsStyle.rowDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    WhiteCapsuleButton {
        visible: trailing.secondary.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: trailing.secondary
        accessibleName: SettingsText.labelFor(text, trailing.subject)
        onClicked: trailing.secondaryPressed()
    }
    WhiteCapsuleButton {
        visible: !trailing.buttonIsBlue
        anchors.verticalCenter: parent.verticalCenter
        text: trailing.button
        accessibleName: SettingsText.labelFor(text, trailing.subject)
        enabled: trailing.buttonEnabled
        onClicked: trailing.pressed()
    }
    BlueCapsuleButton {
        visible: trailing.buttonIsBlue
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: trailing.button === SettingsText.of("integrations.reconnect") ? 96 : 81
        text: trailing.button
        accessibleName: SettingsText.labelFor(text, trailing.subject)
        enabled: trailing.buttonEnabled
        onClicked: trailing.pressed()
    }
}
