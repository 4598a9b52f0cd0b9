/*
 * Waits for the scripted exit and returns its status code.
 */
#include "TestSupport/FakeWozzleRunning.h"

namespace velkin {

QCoro::Task<qint32> FakeWozzleRunning::exitStatus()
{
    WaitForExit ended { this };
    co_await ended;
    co_return *m_status;
}

} // namespace velkin
