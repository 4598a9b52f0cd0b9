#pragma once

#include "Core/Contracts/HotkeyMonitoring.h"
#include "TestSupport/FakeStream.h"

namespace velkin {

// The test presses and releases the chord through `stream`.
class FakeHotkeyMonitoring final : public HotkeyMonitoring {
public:
    FakeStream<HotkeyEvent> stream;
    // What `start` answers.
    bool canStart = true;
    bool isRunning = false;

    QCoro::AsyncGenerator<HotkeyEvent> events() override { return stream.reader(); }

    bool start() override
    {
        isRunning = canStart;
        return canStart;
    }

    void stop() override { isRunning = false; }
};

} // namespace velkin
