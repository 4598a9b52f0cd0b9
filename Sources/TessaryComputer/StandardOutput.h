#pragma once

#include <QByteArray>
#include <QMutex>

namespace velkin {

// The one writer of standard output. Each reply goes out whole, as one line
// under one lock, so replies to concurrent calls never interleave.
class StandardOutput {
public:
    explicit StandardOutput(int descriptor);

    // Appends a line feed. False when the reader has gone away.
    bool write(const QByteArray& line);

private:
    int m_descriptor;
    QMutex m_lock;
};

} // namespace velkin
