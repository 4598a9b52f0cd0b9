#pragma once

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace velkin {

// An xcb reply, freed when it goes.
template<typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
X11Reply<Reply> ownReply(Reply* reply)
{
    return X11Reply<Reply>(reply, &std::free);
}

// One connection to the X server of DISPLAY, its first screen's root window
// and atoms by name. Every X11 adapter of the driver holds one; errors come
// back per request, so a window that vanishes never ends the process.
class X11Connection {
public:
    // Nothing when no X server is reachable.
    static std::shared_ptr<X11Connection> open(const QByteArray& display = {});
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    quint32 root() const { return m_root; }
    // 0 when the server refuses.
    quint32 atom(const char* name);
    // A 32-bit property of a window (CARDINAL or WINDOW), the first value.
    std::optional<quint32> cardinal(quint32 window, quint32 property, quint32 type);

private:
    X11Connection(xcb_connection_t* connection, quint32 root);

    xcb_connection_t* m_connection;
    quint32 m_root;
};

} // namespace velkin
