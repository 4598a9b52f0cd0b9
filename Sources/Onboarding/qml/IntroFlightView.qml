import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The companion flying from the card into the notch, over the whole screen.
Item {
    id: view

    required property IntroFlight flight
    required property FrameClock clock

    FrameDemand {
        id: frames
        clock: view.clock
        running: true
    }

    FlightDrawing {
        anchors.fill: parent
        flight: view.flight
        now: frames.now
    }
}
