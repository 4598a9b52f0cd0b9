#include "Input/PortalGlobalShortcuts.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Error.h"
#include "Desktop/DesktopPortalRequest.h"

#include <QPointer>

namespace velkin {

namespace {

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The same in every run: KDE Plasma keeps the user's keys under it, and
// lists the shortcuts by it in its shortcut settings.
const QString sessionToken = QStringLiteral("Velkin");

QList<PortalShortcut> shortcutsOf(const QVariant& value)
{
    QList<PortalShortcut> shortcuts;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> shortcuts;
    return shortcuts;
}

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, Config config, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_config(config)
{
    PortalShortcut::registerBusType();
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() = default;

void PortalGlobalShortcuts::bind(QList<PortalShortcut> shortcuts)
{
    if (std::exchange(m_asked, true))
        return;
    m_shortcuts = std::move(shortcuts);
    if (!m_bus.isConnected()) {
        Q_EMIT unavailable(QStringLiteral("there is no session bus"));
        return;
    }
    // The portal lists the interface only where a desktop's back end
    // implements it.
    detach([this, guard = QPointer(this), bus = m_bus, callTimeout = m_config.callTimeout]() -> QCoro::Task<void> {
        auto asking = DesktopPortalRequest::versionOf(bus, shortcutsInterface, callTimeout);
        const uint version = co_await asking;
        if (!guard)
            co_return;
        if (version < 1)
            Q_EMIT unavailable(QStringLiteral("the desktop portal offers no global shortcuts"));
        else
            createSession();
    }, this);
}

void PortalGlobalShortcuts::createSession()
{
    // The signals are listened for before there is a session to send them.
    for (const char* name : { "Activated", "Deactivated", "ShortcutsChanged" })
        m_bus.connect(DesktopPortalRequest::service, DesktopPortalRequest::path, shortcutsInterface,
            QString::fromLatin1(name), this, SLOT(onSignal(QDBusMessage)));
    const QString token = DesktopPortalRequest::nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortalRequest::service, DesktopPortalRequest::path, shortcutsInterface, QStringLiteral("CreateSession"));
    // KDE Plasma 5.27 binds the shortcuts given here, and none given later
    // to BindShortcuts; other desktops pass over an option they do not know.
    call << QVariantMap { { QStringLiteral("handle_token"), token }, { QStringLiteral("session_handle_token"), sessionToken },
        { QStringLiteral("shortcuts"), QVariant::fromValue(m_shortcuts) } };
    request(call, token, false, [this](const QVariantMap& results) {
        m_session = DesktopPortalRequest::sessionOf(results, m_bus, sessionToken);
        bindInSession();
    });
}

void PortalGlobalShortcuts::bindInSession()
{
    const QString token = DesktopPortalRequest::nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortalRequest::service, DesktopPortalRequest::path, shortcutsInterface, QStringLiteral("BindShortcuts"));
    // No parent window: ours are X windows, which a Wayland desktop's
    // dialog cannot be made a child of.
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(m_shortcuts) << QString()
         << QVariantMap { { QStringLiteral("handle_token"), token } };
    request(call, token, true, [this](const QVariantMap& results) {
        Q_EMIT bound(shortcutsOf(results.value(QStringLiteral("shortcuts"))));
    });
}

void PortalGlobalShortcuts::request(
    QDBusMessage call, const QString& token, bool waitsForUser, std::function<void(const QVariantMap&)> granted)
{
    const std::optional<std::chrono::milliseconds> answerTimeout
        = waitsForUser ? std::nullopt : std::optional(m_config.callTimeout);
    detach([this, guard = QPointer(this), bus = m_bus, call = std::move(call), token, callTimeout = m_config.callTimeout,
               answerTimeout, granted = std::move(granted)]() -> QCoro::Task<void> {
        QVariantMap results;
        try {
            auto asking = DesktopPortalRequest::granted(bus, call, token, callTimeout, answerTimeout);
            results = co_await asking;
        } catch (const Error& error) {
            if (guard)
                Q_EMIT unavailable(error.message());
            co_return;
        }
        if (guard)
            granted(results);
    }, this);
}

void PortalGlobalShortcuts::onSignal(const QDBusMessage& message)
{
    // Activated and Deactivated: (o session, s id, t time, a{sv}); ShortcutsChanged: (o session, a(sa{sv})).
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || arguments.first().value<QDBusObjectPath>().path() != m_session || m_session.isEmpty())
        return;
    const QString id = arguments.at(1).toString();
    // KDE Plasma sends Activated again at each repeat of a held key: a
    // shortcut held down is one press, until its Deactivated.
    if (message.member() == u"Activated") {
        if (!m_held.contains(id)) {
            m_held.insert(id);
            Q_EMIT activated(id);
        }
    } else if (message.member() == u"Deactivated") {
        if (m_held.remove(id))
            Q_EMIT deactivated(id);
    } else
        Q_EMIT changed(shortcutsOf(arguments.at(1)));
}

} // namespace velkin
