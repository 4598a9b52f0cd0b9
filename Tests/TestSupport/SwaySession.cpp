/*
 * Writes a sway configuration into a runtime folder, hands the folder to "nobody", starts sway as
 * that user and waits for it to print its displays. Those two names are what the base class gets
 * through started(), and message() later finds sway's own socket in the same folder. The folder
 * must therefore outlive the compositor, which the destructor stops first.
 */
#include "TestSupport/SwaySession.h"

#include "TestSupport/TestTime.h"
#include "TestSupport/WaylandSessions.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace velkin {

using namespace std::chrono_literals;

namespace {

// The user sway runs as: one that every Debian system has.
constexpr char compositorUser[] = "nobody";

} // namespace

SwaySession::SwaySession(QProcessEnvironment environment, QSize screen, int screens)
    : WaylandSession(std::move(environment))
    // Beside the test's temporary folder rather than in it, which only the
    // test's user may enter.
    , m_runtime(QStringLiteral("/tmp/velkin-sway-XXXXXX"))
{
    const passwd* user = ::getpwnam(compositorUser);
    if (!user)
        throw TestEnvironmentError("sway needs an unprivileged user to run as, and there is no user \"nobody\"");
    // The tester's name goes into the xhost rule in the configuration, without which Xwayland
    // would refuse a client of another user than sway's.
    const passwd* tester = ::getpwuid(::getuid());
    if (!m_runtime.isValid() || !tester)
        throw TestEnvironmentError("no runtime folder for sway: " + m_runtime.errorString().toStdString());

    QString outputs;
    // Outputs are numbered from 1 and placed by multiples of the width: with two of 1280x720,
    // HEADLESS-1 is at 0 and HEADLESS-2 at 1280.
    for (int output = 0; output < screens; ++output)
        outputs += QStringLiteral("output HEADLESS-%1 mode %2x%3 position %4 0\n")
                       .arg(output + 1)
                       .arg(screen.width())
                       .arg(screen.height())
                       .arg(output * screen.width());
    // Xwayland from the start rather than at its first client; once it takes
    // clients, the test's user may connect too, and the session's displays
    // are printed.
    const QString config = outputs
        + QStringLiteral("xwayland force\n"
                         "exec sh -c 'xhost +si:localuser:%1 >/dev/null && echo \"$WAYLAND_DISPLAY $DISPLAY\"'\n")
              .arg(QString::fromLocal8Bit(tester->pw_name));
    QFile file(m_runtime.filePath(QStringLiteral("config")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) != config.toUtf8().size())
        throw TestEnvironmentError("could not write sway's configuration: " + file.errorString().toStdString());
    // Closed before sway starts, so that the buffered text is in the file when sway reads it.
    file.close();
    // QTemporaryDir makes a folder that its owner alone may enter, so without the change of owner
    // sway could neither read its configuration nor create its sockets there.
    if (::chown(QFile::encodeName(m_runtime.path()).constData(), user->pw_uid, user->pw_gid) != 0
        || ::chown(QFile::encodeName(file.fileName()).constData(), user->pw_uid, user->pw_gid) != 0)
        throw TestEnvironmentError("could not give sway's runtime folder to \"nobody\" (the tests run as root)");

    QProcessEnvironment swayEnvironment = compositorEnvironment();
    swayEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    swayEnvironment.insert(QStringLiteral("HOME"), m_runtime.path());
    swayEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    // Must agree with the number of output lines in the configuration, which name HEADLESS-1 up to
    // this count.
    swayEnvironment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(screens));
    swayEnvironment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Pixman draws in software, so no graphics device is needed.
    swayEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // The kernel clears a parent-death signal when a process changes its user, so setpriv is told
    // to set one itself.
    const QString compositor = QStringLiteral("setpriv --reuid=%1 --regid=%2 --clear-groups --pdeathsig KILL sway -c %3")
                                   .arg(user->pw_uid)
                                   .arg(user->pw_gid)
                                   .arg(file.fileName());
    auto sway = WaylandSessions::startApart(compositor, swayEnvironment);
    // The line is printed only after xhost has succeeded, so its arrival means that Xwayland takes
    // the test's clients. "wayland-1 :0" splits into the socket's name and the X display.
    const QList<QByteArray> displays = sway->readLine(30s).split(' ');
    if (displays.size() != 2 || !displays[1].startsWith(':'))
        throw TestEnvironmentError("sway started no Xwayland: " + sway->errorOutput().right(2000).toStdString());
    // The Wayland name is relative to sway's runtime folder, so it is passed on as a full path,
    // which works for programs with another XDG_RUNTIME_DIR.
    started(std::move(sway), m_runtime.filePath(QString::fromLocal8Bit(displays[0])), QString::fromLatin1(displays[1]),
        QString(), QStringLiteral("sway"));
}

SwaySession::~SwaySession()
{
    // Before its runtime folder goes.
    stopCompositor();
}

QByteArray SwaySession::message(const QStringList& arguments) const
{
    // The socket's full name varies from run to run, hence the pattern; QDir lists sockets only
    // with QDir::System.
    const QStringList sockets = QDir(m_runtime.path()).entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
    if (sockets.isEmpty())
        throw TestEnvironmentError("sway has no socket for messages");
    return run(QStringLiteral("swaymsg"), QStringList { QStringLiteral("-s"), m_runtime.filePath(sockets.first()) } + arguments);
}

} // namespace velkin
