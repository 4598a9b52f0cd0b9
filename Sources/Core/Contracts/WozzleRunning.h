#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QtGlobal>

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

namespace velkin {

// One running agent program.
class WozzleRunning {
public:
    virtual ~WozzleRunning() = default;

    // The events of the program's output in the order it wrote them, for the
    // one loop that reads them; lines that give no event are skipped. Ends
    // when the output ends.
    virtual QCoro::AsyncGenerator<CodexEvent> events() = 0;

    // Waits for the program to end; its exit status.
    virtual QCoro::Task<qint32> exitStatus() = 0;

    // Asks the program to end, giving it time to finish cleanly before it is
    // forced. May be called while the events are being read.
    virtual void stop() = 0;

    // Ends the program and every process it started, at once.
    virtual void kill() = 0;
};

} // namespace velkin
