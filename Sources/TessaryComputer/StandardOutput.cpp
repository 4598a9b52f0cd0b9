#include "TessaryComputer/StandardOutput.h"

#include <QMutexLocker>

#include <cerrno>

#include <unistd.h>

namespace velkin {

StandardOutput::StandardOutput(int descriptor) : m_descriptor(descriptor) { }

bool StandardOutput::write(const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    const QMutexLocker locker(&m_lock);
    const char* next = bytes.constData();
    qsizetype remaining = bytes.size();
    // A pipe takes a long line in pieces; the lock keeps them together.
    while (remaining > 0) {
        const ssize_t written = ::write(m_descriptor, next, size_t(remaining));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        remaining -= written;
    }
    return true;
}

} // namespace velkin
