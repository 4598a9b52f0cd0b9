#pragma once

#include "Core/Input/HotkeyEvent.h"

#include <QCoro/QCoroAsyncGenerator>

namespace velkin {

// Watches the talk chord anywhere on the desktop. Used from the main thread.
class HotkeyMonitoring {
public:
    virtual ~HotkeyMonitoring() = default;

    // The chord's edges, for the one long-lived loop that reads them.
    virtual QCoro::AsyncGenerator<HotkeyEvent> events() = 0;

    // False when watching cannot start (the permission to watch keys is
    // missing).
    virtual bool start() = 0;

    virtual void stop() = 0;
};

} // namespace velkin
