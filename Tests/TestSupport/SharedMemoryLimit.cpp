/*
 * Gives the process a new IPC namespace and then writes that namespace's shmmax. The order
 * matters: written before unshare, the limit would apply to the namespace shared with other
 * processes.
 */
#include "TestSupport/SharedMemoryLimit.h"

#include "TestSupport/TestProcess.h"

#include <QFile>

#include <sched.h>

#include <cerrno>
#include <cstring>

namespace velkin {

void limitSharedMemory(qsizetype largest)
{
    if (::unshare(CLONE_NEWIPC) != 0)
        throw TestEnvironmentError(std::string("no shared memory of its own for the test: ") + std::strerror(errno));
    QFile limit(QStringLiteral("/proc/sys/kernel/shmmax"));
    // QFile buffers the write, so a refusal by the kernel may show only at the flush.
    if (!limit.open(QIODevice::WriteOnly) || limit.write(QByteArray::number(largest)) < 0 || !limit.flush())
        throw TestEnvironmentError("could not limit the test's shared memory: " + limit.errorString().toStdString());
}

} // namespace velkin
