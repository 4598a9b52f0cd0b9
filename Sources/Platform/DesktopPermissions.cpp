/*
 * Answers permission questions by probing the desktop: screen recording with a blocking round trip
 * to the X server, accessibility with a D-Bus property call awaited under a deadline, the
 * microphone with constants. The X connection is made by the first check that needs it and kept
 * until a later one finds it broken. Requests repeat the checks, except for accessibility, which
 * writes the property that its check reads. The settings methods start the first program of a list
 * that can be found and launched.
 */
#include "Platform/DesktopPermissions.h"

#include "Core/Support/Deadline.h"
#include "Platform/AccessibilityStatusWatch.h"
#include "Core/Support/Log.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace velkin {

namespace {

const QString accessibilityService = QStringLiteral("org.a11y.Bus");
const QString accessibilityPath = QStringLiteral("/org/a11y/bus");

// Whether the X server still answers on a connection it once accepted.
bool answersRoundTrip(xcb_connection_t* connection)
{
    // Blocks until the reply comes or the connection breaks, which gives null. The focus itself is
    // of no interest; the request serves because it has a reply. The caller owns that reply, and
    // free accepts null.
    xcb_get_input_focus_reply_t* focus
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool answered = focus != nullptr;
    std::free(focus);
    return answered;
}

// The bus's answer to `message`, or nothing when none came within `timeout`.
// The bus ends the call at the same limit, so a late answer holds nothing.
QCoro::Task<std::optional<QDBusMessage>> ask(Sleeper& sleeper, QDBusConnection bus, QDBusMessage message,
    std::chrono::milliseconds timeout)
{
    // An error from the bus is a message too and reaches the caller as a value; only the deadline
    // gives nothing.
    auto call = [bus, message, timeout]() mutable -> QCoro::Task<QDBusMessage> {
        const QDBusPendingCall pending = bus.asyncCall(message, int(timeout.count()));
        co_return co_await pending;
    };
    auto answer = Deadline::first(sleeper, timeout, std::move(call));
    co_return co_await answer;
}

// The first settings program found, with its arguments; or the reason why
// none was opened, logged.
bool openSettings(const QList<QStringList>& candidates, const QString& what)
{
    // Each candidate is a program followed by its arguments, so it must not be empty. One that is
    // installed but fails to start leaves the next its turn.
    for (const QStringList& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        if (!program.isEmpty() && QProcess::startDetached(program, candidate.mid(1)))
            return true;
    }
    qCInfo(Log::panel()).noquote() << QStringLiteral("No settings page for %1 could be opened: %2")
                                          .arg(what,
                                              candidates.isEmpty()
                                                  ? QStringLiteral("this desktop has none")
                                                  : QStringLiteral(
                                                      "neither GNOME Settings nor KDE System Settings is installed"));
    return false;
}

} // namespace

void DesktopPermissions::XConnectionDeleter::operator()(xcb_connection_t* connection) const
{
    xcb_disconnect(connection);
}

DesktopPermissions::DesktopPermissions(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(std::move(config))
{
}

DesktopPermissions::~DesktopPermissions() = default;

bool DesktopPermissions::hasScreenRecording()
{
    // xcb takes an empty name as a request for the DISPLAY variable, so without this return it
    // could still connect.
    if (m_config.display.isEmpty())
        return false;
    if (m_x && answersRoundTrip(m_x.get()))
        return true;
    // Never connected yet, or the server went away: a fresh connection tells.
    m_x.reset(xcb_connect(m_config.display.toUtf8().constData(), nullptr));
    // xcb_connect never returns null: a failed attempt shows only in the error code.
    if (xcb_connection_has_error(m_x.get()) == 0)
        return true;
    // Even a failed connection has to be released, which the deleter does. With null here, the
    // next check goes straight to a new connection.
    m_x.reset();
    return false;
}

QCoro::Task<bool> DesktopPermissions::hasAccessibility()
{
    QDBusMessage message = QDBusMessage::createMethodCall(accessibilityService, accessibilityPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    message << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    auto asking = ask(m_dependencies.sleeper, m_dependencies.sessionBus, message, m_config.busTimeout);
    const std::optional<QDBusMessage> reply = co_await asking;
    // No answer in time, an error reply and a reply without a value all count as switched off.
    if (!reply || reply->type() != QDBusMessage::ReplyMessage || reply->arguments().isEmpty())
        co_return false;
    // Get wraps the value in a D-Bus variant, hence two steps. An argument of another type ends as
    // an invalid QVariant, which reads as false.
    co_return qvariant_cast<QDBusVariant>(reply->arguments().first()).variant().toBool();
}

std::unique_ptr<QObject> DesktopPermissions::watchAccessibility(std::function<void()> changed)
{
    // The watch has no QObject parent: the caller owns it, and destroying it ends the
    // notifications.
    return std::make_unique<AccessibilityStatusWatch>(m_dependencies.sessionBus, std::move(changed));
}

bool DesktopPermissions::hasMicrophone()
{
    return true;
}

bool DesktopPermissions::microphoneIsUndetermined()
{
    return false;
}

bool DesktopPermissions::microphoneWasDenied()
{
    return false;
}

bool DesktopPermissions::requestScreenRecording()
{
    return hasScreenRecording();
}

QCoro::Task<bool> DesktopPermissions::requestMicrophone()
{
    co_return hasMicrophone();
}

QCoro::Task<void> DesktopPermissions::requestAccessibility()
{
    QDBusMessage message = QDBusMessage::createMethodCall(accessibilityService, accessibilityPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Set expects a variant as its third argument; a bare bool would give the call a different
    // signature.
    message << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
            << QVariant::fromValue(QDBusVariant(true));
    // Copied into the coroutine, so that nothing after the wait reads a member.
    const std::chrono::milliseconds timeout = m_config.busTimeout;
    auto asking = ask(m_dependencies.sleeper, m_dependencies.sessionBus, message, timeout);
    const std::optional<QDBusMessage> reply = co_await asking;
    // Success is not reported: a caller who wants to know asks hasAccessibility() afterwards.
    if (!reply)
        qCInfo(Log::panel()).noquote()
            << QStringLiteral("Accessibility could not be switched on: the accessibility bus did not answer within %1 ms")
                   .arg(timeout.count());
    else if (reply->type() == QDBusMessage::ErrorMessage)
        qCInfo(Log::panel()).noquote()
            << QStringLiteral("Accessibility could not be switched on: %1").arg(reply->errorMessage());
}

bool DesktopPermissions::openScreenRecordingSettings()
{
    // X11 lets every application capture the screen: there is no page.
    return openSettings({}, QStringLiteral("screen recording"));
}

bool DesktopPermissions::openAccessibilitySettings()
{
    // The order decides where both programs are installed: GNOME's is tried first, whichever
    // desktop is running.
    return openSettings({ { QStringLiteral("gnome-control-center"), QStringLiteral("universal-access") },
                            { QStringLiteral("systemsettings"), QStringLiteral("kcm_access") } },
        QStringLiteral("accessibility"));
}

bool DesktopPermissions::openMicrophoneSettings()
{
    // With only systemsettings installed, the first entry is skipped and kcm_pulseaudio opens.
    return openSettings({ { QStringLiteral("gnome-control-center"), QStringLiteral("sound") },
                            { QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio") } },
        QStringLiteral("the microphone"));
}

} // namespace velkin
