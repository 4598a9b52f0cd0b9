#pragma once

#include "Core/Support/CancelToken.h"

#include <QObject>

namespace velkin {

// The wake-up token of one wait inside a run: cancelled when the run is
// cancelled (at the next turn of the event loop) or when this object goes,
// whichever comes first. Each side of a race waits with it, so that the side
// that lost stops once the race is over or the run ends.
class LinkedWake {
public:
    explicit LinkedWake(const CancelToken& run);
    ~LinkedWake();

    LinkedWake(const LinkedWake&) = delete;
    LinkedWake& operator=(const LinkedWake&) = delete;

    const CancelToken& token() const { return m_token; }

private:
    CancelToken m_token;
    // Receives the run's cancel only while the wait lasts.
    QObject m_listener;
};

} // namespace velkin
