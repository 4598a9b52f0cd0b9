/*
 * Answers a client's D-Bus calls from one virtual object, message by message, and sends the
 * desktop's shortcut signals when the test asks. CreateSession sets the handle in m_session,
 * BindShortcuts compares its caller's handle with it, and press and release put it in their
 * signals, so a session has to be made before the rest works. Both calls finish in answer, which
 * sends the method reply and then the Response on the same request path.
 */
#include "TestSupport/GlobalShortcutsPortalStandIn.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace velkin {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// a(sa{sv}), written and read by hand: the stand-in shares no type with
// the code it answers.
struct Shortcut {
    QString id;
    QVariantMap details;
};

// Qt derives the D-Bus signature from what this writes: id before details gives (sa{sv}). The
// reading operator below has to take them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.details;
    argument.endStructure();
    return argument;
}

// A virtual object gets the raw message, so a dictionary arrives as a QDBusArgument still to be
// unpacked. A missing argument leaves the map empty, and every option looked up in it is then
// empty too.
QVariantMap optionsAt(const QDBusMessage& message, int index)
{
    QVariantMap options;
    if (message.arguments().size() > index)
        message.arguments().at(index).value<QDBusArgument>() >> options;
    return options;
}

} // namespace

} // namespace velkin

// The macro has to stand outside any namespace, hence the gap in velkin around it.
Q_DECLARE_METATYPE(velkin::Shortcut)

namespace velkin {

GlobalShortcutsPortalStandIn::GlobalShortcutsPortalStandIn(QDBusConnection bus, Offer offer)
    : m_bus(std::move(bus))
    , m_offer(offer)
{
    // The list needs registering as well as its element: BindShortcuts puts a QList<Shortcut> in
    // its results, and Qt can't marshal an unregistered type.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    // The object goes up before the name, so a client that waits for the name finds the object
    // already there. The destructor takes them down in the opposite order.
    m_bus.registerVirtualObject(portalPath, this);
    m_bus.registerService(service);
}

GlobalShortcutsPortalStandIn::~GlobalShortcutsPortalStandIn()
{
    m_bus.unregisterService(service);
    m_bus.unregisterObject(portalPath);
}

QString GlobalShortcutsPortalStandIn::introspect(const QString&) const
{
    return {};
}

bool GlobalShortcutsPortalStandIn::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    const QString member = message.member();
    if (message.interface() == u"org.freedesktop.DBus.Properties" && member == u"Get") {
        if (m_offer == Offer::Absent || message.arguments().value(0).toString() != shortcutsInterface) {
            m_bus.send(message.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface")));
            return true;
        }
        // Get returns a variant, so the number is wrapped in a QDBusVariant; a bare uint would
        // give the reply the wrong signature.
        m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        return true;
    }
    // False leaves the message to Qt, which answers the caller with an error of its own.
    if (message.interface() != shortcutsInterface || m_offer == Offer::Absent)
        return false;
    if (member == u"CreateSession") {
        const QVariantMap options = optionsAt(message, 0);
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        // One session is kept at a time: a second CreateSession replaces the handle, and binding
        // with the first one then fails.
        m_session = pathOf(message, QStringLiteral("session"), options.value(QStringLiteral("session_handle_token")).toString());
        // Version 1's portal gives the handle as a string.
        answer(message, token, 0, { { QStringLiteral("session_handle"), m_session } });
        return true;
    }
    if (member == u"BindShortcuts") {
        // The options are the fourth argument here, after the session, the shortcuts and the
        // parent window.
        const QVariantMap options = optionsAt(message, 3);
        if (message.arguments().value(0).value<QDBusObjectPath>().path() != m_session) {
            m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such session")));
            return true;
        }
        QList<Shortcut> asked;
        message.arguments().value(1).value<QDBusArgument>() >> asked;
        QList<Shortcut> chosen;
        for (const Shortcut& shortcut : asked) {
            const QString description = shortcut.details.value(QStringLiteral("description")).toString();
            // Recorded before the outcome is chosen, so bound() also lists what a cancelled dialog
            // was asked for, and a shortcut bound twice appears twice.
            m_bound.append({ shortcut.id, description });
            chosen.append({ shortcut.id,
                { { QStringLiteral("description"), description },
                    { QStringLiteral("trigger_description"), m_triggers.value(shortcut.id) } } });
        }
        if (m_offer == Offer::Cancelling)
            answer(message, options.value(QStringLiteral("handle_token")).toString(), 1, {});
        else
            answer(message, options.value(QStringLiteral("handle_token")).toString(), 0,
                { { QStringLiteral("shortcuts"), QVariant::fromValue(chosen) } });
        return true;
    }
    return false;
}

QString GlobalShortcutsPortalStandIn::pathOf(const QDBusMessage& message, const QString& kind, const QString& token) const
{
    // A unique name such as :1.42 loses its colon and has its dots replaced, as object paths allow
    // neither: with kind request and token abc the path ends in /request/1_42/abc.
    QString sender = message.service().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("%1/%2/%3/%4").arg(portalPath, kind, sender, token);
}

void GlobalShortcutsPortalStandIn::answer(const QDBusMessage& message, const QString& token, uint response, const QVariantMap& results)
{
    const QString request = pathOf(message, QStringLiteral("request"), token);
    // The reply goes out before the signal. A client can also work out this path from its own
    // token and subscribe before it calls, so the Response can't slip past it.
    m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QDBusMessage signal
        = QDBusMessage::createTargetedSignal(message.service(), request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << response << results;
    m_bus.send(signal);
}

void GlobalShortcutsPortalStandIn::press(const QString& id)
{
    emitShortcut(QStringLiteral("Activated"), id);
}

void GlobalShortcutsPortalStandIn::release(const QString& id)
{
    emitShortcut(QStringLiteral("Deactivated"), id);
}

void GlobalShortcutsPortalStandIn::emitShortcut(const QString& name, const QString& id)
{
    // Broadcast, unlike the Response, so a client receives it by subscribing. The id is sent as
    // given, without a look at what was bound.
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, name);
    signal << QVariant::fromValue(QDBusObjectPath(m_session)) << id << qulonglong(0) << QVariantMap();
    m_bus.send(signal);
}

} // namespace velkin
