/*
 * Looks through the process's open descriptors for an IPv4 socket bound to the given local port
 * and reads TCP_NODELAY from it.
 */
#include "TestSupport/SocketOptions.h"

#include <QDir>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace velkin {

std::optional<bool> sendsWithoutDelay(quint16 localPort)
{
    // Socket entries here are links to names that are no real files, and QDir lists such links
    // only with QDir::System.
    const QStringList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : descriptors) {
        const int fd = name.toInt();
        sockaddr_in address {};
        socklen_t size = sizeof address;
        // Descriptors that are not sockets, or were closed since the listing, fail getsockname and
        // are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET
            || ntohs(address.sin_port) != localPort)
            continue;
        int noDelay = 0;
        socklen_t optionSize = sizeof noDelay;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &optionSize) == 0)
            return noDelay != 0;
    }
    return std::nullopt;
}

} // namespace velkin
