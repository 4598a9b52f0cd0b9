#pragma once

#include "Home/Notch/NotchDesktop.h"

#include <QtGlobal>

#include <chrono>
#include <optional>

class QWheelEvent;

namespace velkin {

// Reads Qt's wheel events as the steps of scroll gestures. A touchpad's
// events carry pixel deltas, or come from a device Qt knows as a touchpad;
// under X11 they carry no gesture phases at all, so there a pause between
// two precise events starts a new gesture.
class ScrollGestureReader {
public:
    static constexpr std::chrono::milliseconds gesturePause { 200 };

    NotchScroll read(const QWheelEvent& event);

private:
    // When the last precise event without a phase came, in event time.
    std::optional<quint64> m_lastUnphased;
};

} // namespace velkin
