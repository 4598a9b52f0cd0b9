#pragma once

#include <QtGlobal>

namespace velkin {

// Keeps a process of a test stopped (SIGSTOP) while it lives, as one too
// busy to answer, and lets it go on (SIGCONT) when it goes.
class ProcessStall {
public:
    explicit ProcessStall(qint64 pid);
    ~ProcessStall();
    ProcessStall(const ProcessStall&) = delete;
    ProcessStall& operator=(const ProcessStall&) = delete;

private:
    qint64 m_pid;
};

} // namespace velkin
