/*
 * Drives the player with asynchronous D-Bus calls on a private session bus connection, and leaves
 * finding, launching and link opening to the workspace. Playback requests funnel through
 * command(), which turns any error reply into a logged false. The running check asks the bus
 * itself, whereas the permission check asks the player, so a player that owns its name but doesn't
 * answer counts as running with an unknown permission.
 */
#include "Computer/MprisSpotify.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Error.h"
#include "Core/Support/Log.h"

#include <QCoro/QCoroDBusPendingCall>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QUuid>

namespace velkin {

namespace {

const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString methodOf(SpotifyControl control)
{
    switch (control) {
    case SpotifyControl::Pause:
        return QStringLiteral("Pause");
    case SpotifyControl::Resume:
        return QStringLiteral("Play");
    case SpotifyControl::Next:
        return QStringLiteral("Next");
    case SpotifyControl::Previous:
        return QStringLiteral("Previous");
    }
    // Reached only when the value matches no case above.
    return {};
}

} // namespace

// The random UUID gives each instance its own entry in Qt's table of named connections, so the
// destructor disconnects no one else's. The name is initialised before m_bus, which is opened with
// it.
MprisSpotify::MprisSpotify(WorkspaceOpening& workspace)
    : m_workspace(workspace)
    , m_connectionName(QStringLiteral("velkin-music-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
{
}

MprisSpotify::~MprisSpotify()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
}

QString MprisSpotify::service()
{
    return QStringLiteral("org.mpris.MediaPlayer2.spotify");
}

std::optional<OpenableApp> MprisSpotify::app()
{
    // The Debian package's entry, or the Flatpak's.
    if (auto found = m_workspace.application(QStringLiteral("spotify")))
        return found;
    return m_workspace.application(QStringLiteral("com.spotify.Client"));
}

bool MprisSpotify::isInstalled()
{
    return app().has_value();
}

// True needs a proper reply whose first argument is true; an error or a timeout after 5 seconds
// reads as not running.
QCoro::Task<bool> MprisSpotify::isRunning()
{
    const QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("NameHasOwner"));
    QDBusMessage call = request;
    call.setArguments({ service() });
    QDBusPendingCall pending = m_bus.asyncCall(call, int(callTimeout.count()));
    const QDBusMessage reply = co_await pending;
    co_return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().first().toBool();
}

void MprisSpotify::launchHidden()
{
    const auto found = app();
    if (!found)
        return;
    // The closure keeps its own copy of the entry because `found` ends with this function,
    // possibly before the launch does. It also uses `this`, so the object has to outlive the
    // launch.
    auto launching = [this, entry = *found]() -> QCoro::Task<void> {
        try {
            co_await m_workspace.launch(entry);
        } catch (const Error& error) {
            qCWarning(Log::session()).noquote() << "Spotify didn't open:" << error.message();
        }
    };
    detach(std::move(launching), nullptr, Log::session());
}

// Reads a harmless property as a probe: the answer's arrival matters, not its value. Refused is
// never returned here.
QCoro::Task<SpotifyPermission> MprisSpotify::permission()
{
    QDBusMessage request = QDBusMessage::createMethodCall(service(), playerPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    request.setArguments({ playerInterface, QStringLiteral("PlaybackStatus") });
    QDBusPendingCall pending = m_bus.asyncCall(request, int(callTimeout.count()));
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ReplyMessage)
        co_return SpotifyPermission::Allowed;
    // Both names mean that nobody owns the service. Other errors, a timeout among them, say
    // nothing certain and become Unknown, which SpotifyApp asks about once more.
    if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || reply.errorName() == u"org.freedesktop.DBus.Error.NameHasNoOwner")
        co_return SpotifyPermission::NotRunning;
    co_return SpotifyPermission::Unknown;
}

QCoro::Task<bool> MprisSpotify::command(QString method, QVariantList arguments)
{
    QDBusMessage request = QDBusMessage::createMethodCall(service(), playerPath, playerInterface, method);
    request.setArguments(arguments);
    QDBusPendingCall pending = m_bus.asyncCall(request, int(callTimeout.count()));
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ReplyMessage)
        co_return true;
    qCWarning(Log::session()).noquote() << "Spotify command failed:" << method << reply.errorName();
    co_return false;
}

QCoro::Task<bool> MprisSpotify::play(QString uri)
{
    const QVariantList arguments { uri };
    co_return co_await command(QStringLiteral("OpenUri"), arguments);
}

QCoro::Task<bool> MprisSpotify::control(SpotifyControl control)
{
    co_return co_await command(methodOf(control), {});
}

void MprisSpotify::open(QUrl url)
{
    detach(m_workspace.open(url, std::nullopt), nullptr, Log::session());
}

} // namespace velkin
