#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/un.h>

#include <chrono>
#include <optional>

// The POSIX socket routines of velkin-computer's end of the computer socket
// (the tests' stand-in for the application's end uses them too). Every write
// goes out with MSG_NOSIGNAL, so a peer that hangs up gives a write error,
// never a SIGPIPE.
namespace velkin::UnixSocket {

// The most a line may gather before its line feed.
inline constexpr qsizetype maximumLineBytes = 33'554'432;
// The longest socket path, in UTF-8 bytes.
inline constexpr qsizetype maximumPathBytes = 103;

// A zero-terminated Unix-domain address for a path of 1 to 103 UTF-8 bytes.
std::optional<sockaddr_un> address(const QString& path);

// A connected stream socket, or nothing (the socket closed) when the path is
// unusable, nothing listens or the listener does not take the connection
// within `timeout`.
std::optional<int> connect(const QString& path, std::chrono::milliseconds timeout);

// Whether something listens on the path now, found without waiting: one
// connect that does not block, in which a listener whose backlog is full
// counts as listening.
bool hasListener(const QString& path);

// A read that gets nothing for `timeout` fails.
bool setReceiveTimeout(int descriptor, std::chrono::milliseconds timeout);

// Every byte, or false. Short writes continue, EINTR is repeated; a write
// of nothing or any other error ends it.
bool writeAll(int descriptor, QByteArrayView data);

// One line without its line feed (bytes after it are dropped), or nothing
// at end of stream, on a read error, or when more than `limit` bytes arrive
// without a line feed.
std::optional<QByteArray> readLine(int descriptor, qsizetype limit = maximumLineBytes);

} // namespace velkin::UnixSocket
