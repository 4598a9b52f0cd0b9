/*
 * Hands out clicks from a stream the test drives. Starting and stopping only change `isRunning`;
 * neither touches the stream.
 */
#pragma once

#include "Core/Contracts/ClickMonitoring.h"
#include "TestSupport/FakeStream.h"

namespace velkin {

// The test clicks through `stream`.
class FakeClickMonitoring final : public ClickMonitoring {
public:
    FakeStream<QPointF> stream;
    // What `start` answers.
    bool canStart = true;
    bool isRunning = false;

    QCoro::AsyncGenerator<QPointF> clicks() override { return stream.reader(); }

    bool start() override
    {
        // A refused start also clears the running state left by an earlier one.
        isRunning = canStart;
        return canStart;
    }

    void stop() override { isRunning = false; }
};

} // namespace velkin
