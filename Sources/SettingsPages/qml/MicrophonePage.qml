import QtQuick
import Velkin.SettingsPages

// The microphones, the system's default first, and the level test.
PageFrame {
    id: page

    page: "microphone"

    Component.onCompleted: settings.refreshDevices()

    component DeviceRow: SettingsChoice {
        id: device

        property string name

        width: parent ? parent.width : 0
        height: 38
        focusRadius: 12
        accessibleName: name

        contentItem: Row {
            leftPadding: 12.5
            rightPadding: 14
            spacing: 14

            Item {
                width: 19
                height: 19
                anchors.verticalCenter: parent.verticalCenter

                CheckBadge {
                    visible: device.isSelected
                }
                Rectangle {
                    visible: !device.isSelected
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: SettingsStyle.unchosenMark
                }
            }
            SettingsLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: device.width - 12.5 - 14 - 19 - 14
                text: device.name
                size: SettingsStyle.deviceNameSize
                weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("microphone.input")

        GroupCard {
            setting: "microphone"

            DeviceRow {
                name: SettingsText.of("microphone.systemDefault")
                isSelected: page.settings.selectedDeviceUID.length === 0
                onClicked: page.settings.selectDevice("")
            }
            Repeater {
                model: page.settings.inputDevices

                Column {
                    id: entry

                    required property string uid
                    required property string name
                    required property bool selected

                    width: parent.width

                    RowDivider {}
                    DeviceRow {
                        name: entry.name
                        isSelected: entry.selected
                        onClicked: page.settings.selectDevice(entry.uid)
                    }
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("microphone.test")
        caption: SettingsText.of("microphone.test.caption")

        GroupCard {
            setting: "mic-test"

            Column {
                padding: 14
                spacing: 11

                Row {
                    spacing: 14

                    WhiteCapsuleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.settings.micTest === SettingsModel.MicTest.Running
                            ? SettingsText.of("microphone.stop") : SettingsText.of("microphone.start")
                        onClicked: page.settings.toggleMicTest()
                    }
                    LevelMeter {
                        anchors.verticalCenter: parent.verticalCenter
                        settings: page.settings
                        clock: page.clock
                    }
                }
                Row {
                    spacing: 6

                    SettingsLabel {
                        text: page.settings.micTest === SettingsModel.MicTest.Denied
                            ? SettingsText.of("microphone.denied") : SettingsText.of("microphone.hint")
                        size: SettingsStyle.rowDetailSize
                        color: SettingsStyle.rowDetail
                    }
                    SettingsButton {
                        visible: page.settings.micTest === SettingsModel.MicTest.Denied
                        implicitWidth: openText.implicitWidth
                        implicitHeight: openText.implicitHeight
                        onClicked: page.settings.openMicrophonePane()

                        contentItem: SettingsLabel {
                            id: openText
                            text: SettingsText.of("microphone.open")
                            size: SettingsStyle.rowDetailSize
                            color: SettingsStyle.selectionRing
                        }
                    }
                }
            }
        }
    }
}
