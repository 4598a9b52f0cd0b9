/*
 * Answers each permission question by probing the system at the moment of the call: a trial X
 * connection, a D-Bus call, or the access rights of device files. The request functions for the
 * screen and the microphone only repeat their check, while the one for accessibility writes a
 * D-Bus property. The settings functions hand a list of candidate programs to one helper, which
 * starts the first that works. The X and D-Bus probes block the calling thread until they are
 * answered or fail.
 */
#include "Platform/Permissions.h"

#include "Core/Support/Log.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <unistd.h>

namespace velkin::Permissions {

namespace {

const QString soundDevices = QStringLiteral("/dev/snd");

// The first settings program found, with its arguments; or the reason why
// none was opened, logged.
bool openSettings(const QList<QStringList>& candidates, const QString& what)
{
    // Each candidate is a program followed by its arguments, so it must not be empty. One that is
    // installed but fails to start gives way to the next; an empty list goes straight to the log
    // and false.
    for (const QStringList& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        if (!program.isEmpty() && QProcess::startDetached(program, candidate.mid(1)))
            return true;
    }
    qCInfo(Log::panel()).noquote() << QStringLiteral("No settings page for %1 could be opened: %2").arg(what,
        candidates.isEmpty() ? QStringLiteral("this desktop has none") : QStringLiteral("neither GNOME Settings nor KDE System Settings is installed"));
    return false;
}

} // namespace

bool xServerReachable(const QString& display)
{
    // An empty name would make xcb fall back on the DISPLAY variable and test a server the caller
    // did not name.
    if (display.isEmpty())
        return false;
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // object is released in both cases.
    xcb_connection_t* connection = xcb_connect(display.toUtf8().constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// One device that can be both read and written is enough for Granted. For example, pcmC0D0c is
// considered, while the playback device pcmC0D0p does not match the pattern. Device nodes are not
// regular files, so without QDir::System they would not be listed; a folder that does not exist
// lists nothing and gives Absent.
MicrophoneAccess microphoneAccess(const QString& soundDeviceFolder)
{
    // ALSA names capture devices pcmC<card>D<device>c.
    const QFileInfoList devices = QDir(soundDeviceFolder).entryInfoList({ QStringLiteral("pcmC*D*c") }, QDir::System | QDir::Files);
    if (devices.isEmpty())
        return MicrophoneAccess::Absent;
    for (const QFileInfo& device : devices) {
        if (::access(QFile::encodeName(device.absoluteFilePath()).constData(), R_OK | W_OK) == 0)
            return MicrophoneAccess::Granted;
    }
    return MicrophoneAccess::Denied;
}

bool hasScreenRecording()
{
    return xServerReachable(qEnvironmentVariable("DISPLAY"));
}

bool hasAccessibility()
{
    QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                       QDBusConnection::sessionBus());
    const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
    // An error reply and an empty address both count as no accessibility bus.
    return address.isValid() && !address.value().isEmpty();
}

bool hasMicrophone()
{
    return microphoneAccess(soundDevices) == MicrophoneAccess::Granted;
}

bool microphoneIsUndetermined()
{
    return false;
}

bool microphoneWasDenied()
{
    // False also when there is no capture device, so this is not the opposite of hasMicrophone().
    return microphoneAccess(soundDevices) == MicrophoneAccess::Denied;
}

bool hasAll()
{
    return hasScreenRecording() && hasAccessibility() && hasMicrophone();
}

bool requestScreenRecording()
{
    return hasScreenRecording();
}

QCoro::Task<bool> requestMicrophone()
{
    co_return hasMicrophone();
}

void requestAccessibility()
{
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
    // The property's Set method takes a variant, hence the QDBusVariant wrapper; a bare bool would
    // be sent with another signature.
    const QDBusMessage reply = status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                                           QVariant::fromValue(QDBusVariant(true)));
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCInfo(Log::panel()).noquote() << QStringLiteral("Accessibility could not be switched on: %1").arg(reply.errorMessage());
}

bool openScreenRecordingSettings()
{
    // X11 lets every application capture the screen: there is no page.
    return openSettings({}, QStringLiteral("screen recording"));
}

bool openAccessibilitySettings()
{
    return openSettings({ { QStringLiteral("gnome-control-center"), QStringLiteral("universal-access") },
                          { QStringLiteral("systemsettings"), QStringLiteral("kcm_access") } },
                        QStringLiteral("accessibility"));
}

bool openMicrophoneSettings()
{
    return openSettings({ { QStringLiteral("gnome-control-center"), QStringLiteral("sound") },
                          { QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio") } },
                        QStringLiteral("the microphone"));
}

} // namespace velkin::Permissions
