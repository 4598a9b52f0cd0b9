/*
 * Drives the pointer and keys of a mutter session by blocking D-Bus calls. The constructor opens a
 * connection of its own, creates a session and starts it. The input methods go through call(),
 * which addresses that session's object path and throws TestEnvironmentError on an error reply.
 */
#include "TestSupport/MutterRemoteDesktop.h"

#include "TestSupport/TestProcess.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QUuid>

namespace velkin {

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString sessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
// linux/input-event-codes.h
constexpr int leftButton = 0x110;
constexpr quint32 returnKeysym = 0xff0d;

// Passes a good reply through, so that a call can be checked in the very expression that uses its
// answer.
QDBusMessage checked(const QDBusMessage& reply, const QString& what)
{
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw TestEnvironmentError((what + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    return reply;
}

} // namespace

// The name holds a fresh UUID because Qt shares connections by name: two objects with one name
// would share a connection, and the first to go would disconnect the other.
MutterRemoteDesktop::MutterRemoteDesktop(const QByteArray& busAddress)
    : m_bus(QDBusConnection::connectToBus(QString::fromUtf8(busAddress),
          QStringLiteral("velkin-remote-desktop-") + QUuid::createUuid().toString(QUuid::Id128)))
{
    if (!m_bus.isConnected())
        throw TestEnvironmentError("no session bus for mutter's remote desktop: " + m_bus.lastError().message().toStdString());
    // The session lives as long as this connection: mutter ends it when
    // its client leaves the bus.
    const QDBusMessage created = checked(m_bus.call(QDBusMessage::createMethodCall(service,
                                             QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service,
                                             QStringLiteral("CreateSession"))),
        QStringLiteral("mutter's remote desktop made no session"));
    // The path that call() sends to, so Start can only come after this line.
    m_session = created.arguments().value(0).value<QDBusObjectPath>().path();
    call(QStringLiteral("Start"), {});
}

MutterRemoteDesktop::~MutterRemoteDesktop()
{
    // Not sent through call(), which may throw, and an exception that leaves a destructor ends the
    // program.
    m_bus.call(QDBusMessage::createMethodCall(service, m_session, sessionInterface, QStringLiteral("Stop")));
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void MutterRemoteDesktop::call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, m_session, sessionInterface, method);
    message.setArguments(arguments);
    checked(m_bus.call(message), QStringLiteral("mutter's remote desktop refused ") + method);
}

void MutterRemoteDesktop::move(QPoint point) const
{
    // The push only has to be longer than the desktop is wide and high: it leaves the pointer at
    // 0,0 wherever it was, so the second motion's offsets equal the point's coordinates.
    call(QStringLiteral("NotifyPointerMotionRelative"), { -100000.0, -100000.0 });
    call(QStringLiteral("NotifyPointerMotionRelative"), { double(point.x()), double(point.y()) });
}

void MutterRemoteDesktop::click(QPoint point) const
{
    move(point);
    click();
}

void MutterRemoteDesktop::click() const
{
    call(QStringLiteral("NotifyPointerButton"), { leftButton, true });
    call(QStringLiteral("NotifyPointerButton"), { leftButton, false });
}

void MutterRemoteDesktop::type(const QString& text, bool thenReturn) const
{
    // Each key comes up before the next goes down, so a doubled letter arrives as two strokes.
    const auto press = [this](quint32 keysym) {
        call(QStringLiteral("NotifyKeyboardKeysym"), { keysym, true });
        call(QStringLiteral("NotifyKeyboardKeysym"), { keysym, false });
    };
    // X keysyms of Latin-1 characters are their code points.
    for (const QChar letter : text)
        press(letter.unicode());
    if (thenReturn)
        press(returnKeysym);
}

} // namespace velkin
