import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A run's live line: its text on one line, after a pulsing dot while the
// run works.
Row {
    id: line

    required property FrameClock clock
    required property string text
    required property bool pulses

    spacing: 8

    FrameDemand {
        id: frames
        clock: line.clock
        running: line.pulses && line.visible
        interval: 1 / 30
    }

    PulsingDot {
        visible: line.pulses
        anchors.verticalCenter: parent.verticalCenter
        width: HomeStyle.work.dotSize
        height: width
        color: HomeStyle.work.progressLineInk
        now: frames.now
    }

    Text {
        width: line.width - (line.pulses ? HomeStyle.work.dotSize + line.spacing : 0)
        text: line.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: HomeStyle.work.progressLineInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.work.statusSize
    }
}
