/*
 * Pairs SIGSTOP in the constructor with SIGCONT in the destructor, so the stall lasts one scope.
 */
#include "TestSupport/ProcessStall.h"

#include "TestSupport/TestProcess.h"

#include <csignal>

namespace velkin {

ProcessStall::ProcessStall(qint64 pid)
    : m_pid(pid)
{
    signalProcess(m_pid, SIGSTOP);
}

ProcessStall::~ProcessStall()
{
    signalProcess(m_pid, SIGCONT);
}

} // namespace velkin
