#pragma once

#include <QByteArray>

namespace velkin {

// The one writer of standard output. Each reply goes out whole, in one call
// that returns only when every byte is written, so replies to concurrent
// calls, all finishing on the one thread, never interleave.
class StandardOutput {
public:
    explicit StandardOutput(int descriptor);

    // Appends a line feed, in the line's own spare room where it has some.
    // False when the reader has gone away.
    bool write(QByteArray line);

private:
    int m_descriptor;
};

} // namespace velkin
