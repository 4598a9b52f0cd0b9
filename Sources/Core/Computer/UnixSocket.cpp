#include "Core/Computer/UnixSocket.h"

#include "Core/Support/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace velkin::UnixSocket {

namespace {

constexpr qsizetype readChunkBytes = 65'536;

timeval timeValue(std::chrono::milliseconds timeout)
{
    const auto count = std::max<qint64>(timeout.count(), 1);
    return { time_t(count / 1000), suseconds_t((count % 1000) * 1000) };
}

bool setTimeout(int descriptor, int option, std::chrono::milliseconds timeout)
{
    const timeval value = timeValue(timeout);
    return ::setsockopt(descriptor, SOL_SOCKET, option, &value, sizeof value) == 0;
}

} // namespace

std::optional<sockaddr_un> address(const QString& path)
{
    const QByteArray bytes = path.toUtf8();
    if (bytes.isEmpty() || bytes.size() > maximumPathBytes)
        return std::nullopt;
    sockaddr_un result;
    std::memset(&result, 0, sizeof result);
    result.sun_family = AF_UNIX;
    std::memcpy(result.sun_path, bytes.constData(), size_t(bytes.size()));
    return result;
}

std::optional<int> connect(const QString& path, std::chrono::milliseconds timeout)
{
    const auto target = address(path);
    if (!target)
        return std::nullopt;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    // A Unix-domain connect waits for room in the listener's backlog for as
    // long as the send time-out allows.
    int result = -1;
    if (setTimeout(descriptor, SO_SNDTIMEO, timeout)) {
        do {
            result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*target), sizeof *target);
        } while (result != 0 && errno == EINTR);
    }
    if (result != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return descriptor;
}

bool hasListener(const QString& path)
{
    const auto target = address(path);
    if (!target)
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    int result = -1;
    do {
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*target), sizeof *target);
    } while (result != 0 && errno == EINTR);
    const bool listening = result == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    ::close(descriptor);
    return listening;
}

bool setReceiveTimeout(int descriptor, std::chrono::milliseconds timeout)
{
    return setTimeout(descriptor, SO_RCVTIMEO, timeout);
}

bool writeAll(int descriptor, QByteArrayView data)
{
    return velkin::writeAll(data, [descriptor](const char* next, std::size_t count) {
        return ::send(descriptor, next, count, MSG_NOSIGNAL);
    });
}

std::optional<QByteArray> readLine(int descriptor, qsizetype limit)
{
    QByteArray gathered;
    char buffer[readChunkBytes];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        const void* newline = std::memchr(buffer, '\n', size_t(count));
        if (newline) {
            gathered.append(buffer, static_cast<const char*>(newline) - buffer);
            if (gathered.size() > limit)
                return std::nullopt;
            return gathered;
        }
        gathered.append(buffer, count);
        if (gathered.size() > limit)
            return std::nullopt;
    }
}

} // namespace velkin::UnixSocket
