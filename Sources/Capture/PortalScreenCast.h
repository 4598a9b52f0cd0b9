#pragma once

#include "Core/Contracts/ScreenUnseen.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QRect>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace velkin {

// One screen cast session of the desktop portal
// (org.freedesktop.portal.ScreenCast) over every monitor, without the
// pointer: the portal asks the user which screens to share (in the
// desktop's own dialog) unless the restore token of an earlier session
// says it, and hands over a PipeWire remote with one stream per monitor.
// The session is asked to be kept until the user revokes it
// (`persist_mode` 2); a token is good for one start, so each start gives
// the next. The session ends (Close) when the object goes. Main thread.
class PortalScreenCast {
public:
    struct Config {
        // How long the portal may take to answer a call, and to make the
        // session; the start waits for the user's dialog, at most
        // `dialogTimeout`.
        std::chrono::milliseconds callTimeout { 5000 };
        std::chrono::milliseconds dialogTimeout { 120000 };
    };

    // A monitor's stream: its PipeWire node, and where the monitor lies in
    // the desktop's layout (empty where the portal does not say).
    struct Stream {
        quint32 node = 0;
        QRect area;

        bool operator==(const Stream&) const = default;
    };

    // What `start` throws where the user (or the desktop) refused to share
    // the screens.
    class Refused : public ScreenUnseen {
    public:
        using ScreenUnseen::ScreenUnseen;
    };

    // Whether a screen cast can run here at all: PipeWire, which carries
    // its streams, listens in the runtime folder. Where it does not, the
    // portal would ask the user for screens it can never show.
    static bool pipeWireListens();
    // Whether the session bus's desktop portal offers screen casts.
    static QCoro::Task<bool> isOffered(QDBusConnection bus, std::chrono::milliseconds callTimeout);

    // Makes the session and starts it; throws Refused, or ScreenUnseen
    // saying why where the portal is missing or fails.
    static QCoro::Task<std::unique_ptr<PortalScreenCast>> start(
        QDBusConnection bus, std::optional<QString> restoreToken, Config config);
    ~PortalScreenCast();
    PortalScreenCast(const PortalScreenCast&) = delete;
    PortalScreenCast& operator=(const PortalScreenCast&) = delete;

    const QList<Stream>& streams() const { return m_streams; }
    // The token that restores this session's choice at the next start;
    // nothing where the portal keeps none.
    const std::optional<QString>& restoreToken() const { return m_restoreToken; }
    // The PipeWire remote that carries the streams; throws ScreenUnseen.
    QCoro::Task<QDBusUnixFileDescriptor> openPipeWireRemote() const;

private:
    PortalScreenCast(QDBusConnection bus, QString session, Config config);

    QDBusConnection m_bus;
    QString m_session;
    Config m_config;
    QList<Stream> m_streams;
    std::optional<QString> m_restoreToken;
};

} // namespace velkin
