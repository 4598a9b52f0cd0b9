/*
 * Brings up PipeWire, then WirePlumber, then the bus's activation environment, and throws
 * TestEnvironmentError when a step fails. After that the portal's dialog is driven from outside:
 * findDialog() searches the accessibility tree for the list and the two buttons, and the public
 * methods poll for that result and act on the objects in it. They block their caller, but runAsync
 * turns the event loop meanwhile, so other handlers of the test can run inside them.
 */
#include "TestSupport/ScreenSharingPortal.h"

#include "Desktop/Atspi.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace velkin {

namespace {

using namespace std::chrono_literals;

const QString selectionInterface = QStringLiteral("org.a11y.atspi.Selection");
// AT-SPI's number for the state of a control that can be used now
// (ATSPI_STATE_SENSITIVE; GTK sets no "enabled" on its buttons).
constexpr quint32 sensitiveState = 24;

// Runs a program of the session to its end; whether it ended well.
bool ranWell(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished is also false when the program could not start. The exit status is checked
    // before the code, as a crashed program's code means nothing.
    return process.waitForFinished(int(TestTime::milliseconds(10s))) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

ScreenSharingPortal::ScreenSharingPortal(const QProcessEnvironment& session)
{
    const QString runtime = session.value(QStringLiteral("XDG_RUNTIME_DIR"));
    m_pipeWire = std::make_unique<TestProcess>(QStringLiteral("pipewire"), QStringList(), session);
    // WirePlumber is a client of this socket, so it is started only once the file exists.
    if (!waitUntil([&runtime] { return QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("pipewire-0"))); }, 10s))
        throw TestEnvironmentError("PipeWire did not listen: " + m_pipeWire->errorOutput().toStdString());
    m_wirePlumber = std::make_unique<TestProcess>(QStringLiteral("wireplumber"), QStringList(), session);
    // WirePlumber links a stream to the node it asks for once it runs.
    if (!waitUntil([&session] { return ranWell(QStringLiteral("wpctl"), { QStringLiteral("status") }, session); }, 10s))
        throw TestEnvironmentError("WirePlumber did not start: " + m_wirePlumber->errorOutput().toStdString());
    // The portal and its back end are started by the bus when first asked,
    // with the bus's environment: the session's display and desktop.
    QStringList names;
    // A variable the session lacks is still passed, as in "DISPLAY=", so the bus gets an empty
    // value instead of keeping an earlier one.
    for (const char* name : { "WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
             "XDG_RUNTIME_DIR" })
        names.append(QString::fromLatin1(name) + u'=' + session.value(QString::fromLatin1(name)));
    // The back end's settings in memory: a test neither reads nor writes the
    // user's own.
    names.append(QStringLiteral("GSETTINGS_BACKEND=memory"));
    if (!ranWell(QStringLiteral("dbus-update-activation-environment"), names, session))
        throw TestEnvironmentError("the bus's activation environment could not be set");
    // From here on the test process itself uses the session's bus. An inherited AT_SPI_BUS_ADDRESS
    // could name the accessibility bus of another desktop, so it is removed; m_environment
    // restores both variables.
    m_environment.set("DBUS_SESSION_BUS_ADDRESS", session.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).toUtf8());
    m_environment.unset("AT_SPI_BUS_ADDRESS");
}

// The members go in reverse order: the accessibility connection, WirePlumber, PipeWire, and the
// environment variables last.
ScreenSharingPortal::~ScreenSharingPortal() = default;

bool ScreenSharingPortal::isAsking()
{
    return dialog().has_value();
}

bool ScreenSharingPortal::shareEveryScreen(std::chrono::milliseconds limit)
{
    std::optional<Dialog> asking;
    // The assignment inside the condition keeps the dialog that ended the wait. The later wait for
    // the button gets the full `limit` again, so the whole call can take longer than `limit`.
    if (!waitUntil([&] { return (asking = dialog()).has_value(); }, limit))
        return false;
    // Zero covers both an empty list and rows that all refused; Share is not pressed then.
    const int screens = runAsync(selectEveryRow(asking->list), 10s);
    if (screens == 0)
        return false;
    // Share is pressable once a screen is chosen.
    if (!waitUntil([&] { return runAsync(isEnabled(asking->share), 10s); }, limit))
        return false;
    return press(asking->share);
}

bool ScreenSharingPortal::refuse(std::chrono::milliseconds limit)
{
    std::optional<Dialog> asking;
    // `asking` is filled only when the wait succeeds, so press() must stay behind the &&.
    return waitUntil([&] { return (asking = dialog()).has_value(); }, limit) && press(asking->cancel);
}

std::optional<ScreenSharingPortal::Dialog> ScreenSharingPortal::dialog()
{
    // A search that takes too long counts as no dialog, so callers that poll can ask again;
    // runAsync has already marked the test failed by then.
    try {
        return runAsync(findDialog(), 10s);
    } catch (const RunAsyncTimeout&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<ScreenSharingPortal::Dialog>> ScreenSharingPortal::findDialog()
{
    // The captured `this` lives in the lambda object, not in the coroutine it starts, so each call
    // is awaited while `nameOf` still exists.
    const auto nameOf = [this](AccessibleObject object) -> QCoro::Task<QString> {
        const std::optional<QVariant> name
            = co_await m_accessibility.property(object, Atspi::accessibleInterface, QStringLiteral("Name"));
        co_return name ? name->toString() : QString();
    };
    if (!co_await m_accessibility.connect())
        co_return std::nullopt;
    for (const AccessibleObject& application : Atspi::objects(
             co_await m_accessibility.call(Atspi::registry(), Atspi::accessibleInterface, QStringLiteral("GetChildren")))) {
        if (co_await nameOf(application) != u"xdg-desktop-portal-gnome")
            continue;
        std::optional<AccessibleObject> list;
        std::optional<AccessibleObject> share;
        std::optional<AccessibleObject> cancel;
        // A queue makes the walk breadth-first: nodes are taken from the front and their children
        // go to the back.
        QList<AccessibleObject> pending { application };
        // The dialog's tree is small; the bound keeps a runaway tree from
        // holding the test.
        for (int visited = 0; !pending.isEmpty() && visited < 500; ++visited) {
            const AccessibleObject node = pending.takeFirst();
            const QDBusMessage role = co_await m_accessibility.call(node, Atspi::accessibleInterface, QStringLiteral("GetRoleName"));
            const QString roleName = Atspi::isReply(role) ? role.arguments().constFirst().toString() : QString();
            // The list nearest the root is kept, while a later button with a matching name
            // replaces an earlier one.
            if (roleName == u"list" && !list)
                list = node;
            if (roleName == u"button") {
                // GTK names a button by its mnemonic and its label: "_Share Share".
                const QString name = co_await nameOf(node);
                // The leading space matters: "_Share Share" matches, a bare "Share" does not.
                if (name.endsWith(u" Share"))
                    share = node;
                else if (name.endsWith(u" Cancel"))
                    cancel = node;
            }
            pending.append(Atspi::objects(
                co_await m_accessibility.call(node, Atspi::accessibleInterface, QStringLiteral("GetChildren"))));
        }
        // A dialog that is only partly built counts as none, so a polling caller tries again.
        if (list && share && cancel)
            co_return Dialog { *list, *share, *cancel };
    }
    co_return std::nullopt;
}

QCoro::Task<int> ScreenSharingPortal::selectEveryRow(AccessibleObject list)
{
    const QList<AccessibleObject> rows
        = Atspi::objects(co_await m_accessibility.call(list, Atspi::accessibleInterface, QStringLiteral("GetChildren")));
    int selected = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QVariantList arguments { row };
        const QDBusMessage reply = co_await m_accessibility.call(list, selectionInterface, QStringLiteral("SelectChild"), arguments);
        // A row counts only if the call succeeded and returned true: two rows with one refused
        // give 1.
        selected += Atspi::isReply(reply) && reply.arguments().constFirst().toBool() ? 1 : 0;
    }
    co_return selected;
}

QCoro::Task<bool> ScreenSharingPortal::isEnabled(AccessibleObject object)
{
    // A reply without readable states counts as not enabled.
    const std::optional<QList<quint32>> states
        = Atspi::states(co_await m_accessibility.call(object, Atspi::accessibleInterface, QStringLiteral("GetState")));
    co_return states && Atspi::hasState(*states, sensitiveState);
}

bool ScreenSharingPortal::press(const AccessibleObject& button)
{
    // Action 0 is the button's first action. The result tells that the action was accepted, not
    // that the dialog has closed.
    const QDBusMessage reply
        = runAsync(m_accessibility.call(button, Atspi::actionInterface, QStringLiteral("DoAction"), { 0 }), 10s);
    return Atspi::isReply(reply) && reply.arguments().constFirst().toBool();
}

} // namespace velkin
