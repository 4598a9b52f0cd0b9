/*
 * Gets a screen-cast session from the desktop portal over D-Bus and learns from its answer which
 * PipeWire nodes show which part of the desktop. start() makes three requests, CreateSession,
 * SelectSources and Start, and awaits each before the next, since the later ones name the session
 * the first one made. The object it returns stands for that session: openPipeWireRemote() asks for
 * the connection its streams are read through, and the destructor closes it. A refusal is thrown
 * as `Refused`, other portal errors as ScreenUnseen.
 */
#include "Capture/PortalScreenCast.h"

#include "Core/Contracts/ScreenUnseen.h"
#include "Desktop/DesktopPortalRequest.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <QCoro/QCoroDBusPendingReply>

namespace velkin {

namespace {

const QString screenCastInterface = QStringLiteral("org.freedesktop.portal.ScreenCast");

// Source types and cursor modes, as the portal numbers them.
constexpr uint monitorSources = 1;
// The pointer is left out of the frames.
constexpr uint hiddenCursor = 1;
// Kept until the user revokes it.
constexpr uint persistUntilRevoked = 2;

QDBusMessage screenCastCall(const QString& method)
{
    return QDBusMessage::createMethodCall(
        DesktopPortalRequest::service, DesktopPortalRequest::path, screenCastInterface, method);
}

// Start's "streams": a(ua{sv}), each a node and its properties.
QList<PortalScreenCast::Stream> streamsOf(const QVariant& value)
{
    // A missing value or one of another type gives an empty list, which start() reports as a cast
    // without a screen.
    QList<PortalScreenCast::Stream> streams;
    if (!value.canConvert<QDBusArgument>())
        return streams;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        PortalScreenCast::Stream stream;
        QVariantMap properties;
        // The argument is read like a stream, so the fields must be taken in the order they were
        // sent: the node first, then its properties.
        argument.beginStructure();
        argument >> stream.node >> properties;
        argument.endStructure();
        // Reads a property made of two integers, (ii), which arrives still packed as a
        // QDBusArgument; nothing where the portal left it out.
        const auto pair = [&properties](const char* key) -> std::optional<QPoint> {
            const QVariant value = properties.value(QString::fromLatin1(key));
            if (!value.canConvert<QDBusArgument>())
                return std::nullopt;
            int x = 0;
            int y = 0;
            const QDBusArgument both = value.value<QDBusArgument>();
            both.beginStructure();
            both >> x >> y;
            both.endStructure();
            return QPoint(x, y);
        };
        const std::optional<QPoint> position = pair("position");
        const std::optional<QPoint> size = pair("size");
        // The area stays empty unless both are known. A position of 1920,0 with a size of
        // 2560x1440 gives the rectangle that streamOf in PortalScreenCapture.cpp matches to the
        // screen whose top left corner is at 1920,0.
        if (position && size)
            stream.area = QRect(*position, QSize(size->x(), size->y()));
        streams.append(stream);
    }
    argument.endArray();
    return streams;
}

} // namespace

// Looks only for the socket's file, not for a server that answers on it. With XDG_RUNTIME_DIR at
// /run/user/1000 and the other two variables unset, that is /run/user/1000/pipewire-0.
bool PortalScreenCast::pipeWireListens()
{
    // Where libpipewire looks for its server.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString folder = environment.value(QStringLiteral("PIPEWIRE_RUNTIME_DIR"));
    if (folder.isEmpty())
        folder = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString remote = environment.value(QStringLiteral("PIPEWIRE_REMOTE"), QStringLiteral("pipewire-0"));
    // filePath returns an absolute name unchanged, so PIPEWIRE_REMOTE may also hold a full path.
    return QFileInfo(QDir(folder).filePath(remote)).exists();
}

QCoro::Task<bool> PortalScreenCast::isOffered(QDBusConnection bus, std::chrono::milliseconds callTimeout)
{
    auto asking = DesktopPortalRequest::versionOf(std::move(bus), screenCastInterface, callTimeout);
    co_return co_await asking >= 1;
}

// The arguments are taken by value because the coroutine still uses them after it was suspended,
// when the caller's own may be gone.
QCoro::Task<std::unique_ptr<PortalScreenCast>> PortalScreenCast::start(
    QDBusConnection bus, std::optional<QString> restoreToken, Config config)
{
    std::unique_ptr<PortalScreenCast> cast;
    try {
        // Names the session, while `token` names a single request and is drawn anew for each. The
        // same token goes into the options and to granted(), as the portal builds the request's
        // path from it.
        const QString sessionToken = DesktopPortalRequest::nextToken();
        QString token = DesktopPortalRequest::nextToken();
        QDBusMessage create = screenCastCall(QStringLiteral("CreateSession"));
        create << QVariantMap { { QStringLiteral("handle_token"), token },
            { QStringLiteral("session_handle_token"), sessionToken } };
        auto creating = DesktopPortalRequest::granted(bus, create, token, config.callTimeout, config.callTimeout);
        const QVariantMap created = co_await creating;
        // From here on a throw destroys `cast`, which closes the session at the portal.
        cast.reset(new PortalScreenCast(bus, DesktopPortalRequest::sessionOf(created, bus, sessionToken), config));
        // The portal expects the handle as a D-Bus object path; a plain QString would be sent as a
        // string and not fit the signature.
        const QDBusObjectPath session(cast->m_session);

        token = DesktopPortalRequest::nextToken();
        // `multiple` lets one session carry a stream for each monitor.
        QVariantMap options { { QStringLiteral("handle_token"), token },
            { QStringLiteral("types"), monitorSources }, { QStringLiteral("multiple"), true },
            { QStringLiteral("cursor_mode"), hiddenCursor }, { QStringLiteral("persist_mode"), persistUntilRevoked } };
        // Lets the portal restore the earlier choice without its dialog.
        if (restoreToken)
            options.insert(QStringLiteral("restore_token"), *restoreToken);
        QDBusMessage select = screenCastCall(QStringLiteral("SelectSources"));
        select << QVariant::fromValue(session) << options;
        auto selecting = DesktopPortalRequest::granted(bus, select, token, config.callTimeout, config.callTimeout);
        co_await selecting;

        token = DesktopPortalRequest::nextToken();
        QDBusMessage start = screenCastCall(QStringLiteral("Start"));
        // No parent window: ours are X windows, which a Wayland desktop's
        // dialog cannot be made a child of.
        start << QVariant::fromValue(session) << QString() << QVariantMap { { QStringLiteral("handle_token"), token } };
        // The only one of the three given `dialogTimeout`, since the user may have to answer the
        // dialog before the result comes.
        auto starting = DesktopPortalRequest::granted(bus, start, token, config.callTimeout, config.dialogTimeout);
        const QVariantMap started = co_await starting;
        cast->m_streams = streamsOf(started.value(QStringLiteral("streams")));
        if (const QString next = started.value(QStringLiteral("restore_token")).toString(); !next.isEmpty())
            cast->m_restoreToken = next;
    } catch (const DesktopPortalRequest::Refused& refusal) {
        // Kept apart from other failures, because PortalScreenCapture remembers a refusal and does
        // not ask again.
        throw Refused(QStringLiteral("the screens were not shared: %1").arg(refusal.message()));
    } catch (const Error& error) {
        throw ScreenUnseen(QStringLiteral("the desktop portal gave no screen cast: %1").arg(error.message()));
    }
    // Stands after the handlers, so its message goes out without their prefix. The throw also
    // closes the session.
    if (cast->m_streams.isEmpty())
        throw ScreenUnseen(QStringLiteral("the desktop portal's screen cast holds no screen"));
    co_return cast;
}

PortalScreenCast::PortalScreenCast(QDBusConnection bus, QString session, Config config)
    : m_bus(std::move(bus))
    , m_session(std::move(session))
    , m_config(config)
{
}

PortalScreenCast::~PortalScreenCast()
{
    // Sent to the session's own object path, without waiting for an answer, which a destructor
    // could not await.
    m_bus.asyncCall(QDBusMessage::createMethodCall(DesktopPortalRequest::service, m_session,
        QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
}

QCoro::Task<QDBusUnixFileDescriptor> PortalScreenCast::openPipeWireRemote() const
{
    QDBusMessage open = screenCastCall(QStringLiteral("OpenPipeWireRemote"));
    // The options are part of the method's signature and have to be sent even when empty.
    open << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap();
    QDBusPendingReply<QDBusUnixFileDescriptor> reply = m_bus.asyncCall(open, int(m_config.callTimeout.count()));
    co_await reply;
    // A reply without an error may still hold no valid descriptor; the reason at the end of the
    // message can then be empty.
    if (reply.isError() || !reply.value().isValid())
        throw ScreenUnseen(QStringLiteral("the desktop portal opened no PipeWire remote for its screen cast: %1")
                               .arg(reply.error().message()));
    // The returned object owns its descriptor and closes it when its last copy goes, which is why
    // PipeWireFrames duplicates it before handing it to PipeWire.
    co_return reply.value();
}

} // namespace velkin
