#include "Core/Support/WriteAll.h"

#include <cerrno>

#include <unistd.h>

namespace velkin {

bool writeAll(QByteArrayView data, const std::function<ssize_t(const char* next, std::size_t count)>& writeSome)
{
    const char* next = data.data();
    qsizetype remaining = data.size();
    while (remaining > 0) {
        const ssize_t written = writeSome(next, std::size_t(remaining));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        remaining -= written;
    }
    return true;
}

bool writeAll(int descriptor, QByteArrayView data)
{
    return writeAll(data, [descriptor](const char* next, std::size_t count) { return ::write(descriptor, next, count); });
}

} // namespace velkin
