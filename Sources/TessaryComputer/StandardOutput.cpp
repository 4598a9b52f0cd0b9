#include "TessaryComputer/StandardOutput.h"

#include "Core/Support/WriteAll.h"

#include <QMutexLocker>

namespace velkin {

StandardOutput::StandardOutput(int descriptor) : m_descriptor(descriptor) { }

bool StandardOutput::write(const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    // A pipe takes a long line in pieces; the lock keeps them together.
    const QMutexLocker locker(&m_lock);
    return writeAll(m_descriptor, bytes);
}

} // namespace velkin
