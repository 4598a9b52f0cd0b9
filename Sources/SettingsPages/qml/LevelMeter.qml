import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// The test's sixteen bars; while the test runs, the lit ones follow the
// heard level, redrawn at most thirty times a second.
Row {
    id: meter

    required property SettingsModel settings
    required property FrameClock clock
    readonly property bool running: settings.micTest === SettingsModel.MicTest.Running
    readonly property int lit: running ? settings.litBars(frames.now) : 0

    spacing: 3.3

    FrameDemand {
        id: frames
        clock: meter.clock
        running: meter.running
        interval: 1 / 30
    }

    Repeater {
        model: 16

        Rectangle {
            required property int index

            width: 5.5
            height: 18
            radius: 1.5
            color: index < meter.lit ? SettingsStyle.selectionRing : SettingsStyle.meterIdle
        }
    }
}
