#include "TestSupport/WindowManager.h"

#include "TestSupport/XScreenReader.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>

namespace velkin {

using namespace std::chrono_literals;

namespace {

QProcessEnvironment windowManagerEnvironment(const XServer& server, const QTemporaryDir& configuration)
{
    QProcessEnvironment environment = server.environment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // Neither the user's configuration nor a session manager reaches it.
    environment.insert(QStringLiteral("HOME"), configuration.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.path());
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    return environment;
}

// Twm asks the user to drag out where each new window goes unless told to
// place it itself (windows that say where they go, ours, go there), and
// ends at start where its default font ("variable") is not installed.
constexpr char twmConfiguration[] = "RandomPlacement\n"
                                    "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                                    "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";

QStringList windowManagerArguments(WindowManagerKind kind, const QTemporaryDir& configuration, bool replacing)
{
    QStringList arguments;
    switch (kind) {
    case WindowManagerKind::Openbox:
        arguments = { QStringLiteral("--sm-disable") };
        break;
    case WindowManagerKind::Xfwm4Composited:
        arguments = { QStringLiteral("--compositor=on"), QStringLiteral("--vblank=off") };
        break;
    case WindowManagerKind::Twm:
        arguments = { QStringLiteral("-f"), configuration.filePath(QStringLiteral("twmrc")) };
        break;
    }
    if (replacing)
        arguments.append(QStringLiteral("--replace"));
    return arguments;
}

QString windowManagerProgram(WindowManagerKind kind)
{
    switch (kind) {
    case WindowManagerKind::Openbox:
        return QStringLiteral("openbox");
    case WindowManagerKind::Xfwm4Composited:
        return QStringLiteral("xfwm4");
    case WindowManagerKind::Twm:
        break;
    }
    return QStringLiteral("twm");
}

// Whether it announces itself as EWMH asks, by owning WM_S0 (twm does not).
bool ownsManagerSelection(WindowManagerKind kind)
{
    return kind != WindowManagerKind::Twm;
}

// Whether the window manager frames a window mapped now, within half a
// second: owning WM_S0 comes before it takes over the maps of new windows,
// and a window mapped in between is left unmanaged.
bool windowManagerFramesANewWindow(const XServer& server)
{
    xcb_connection_t* x = xcb_connect(server.display().toLocal8Bit().constData(), nullptr);
    const auto disconnect = qScopeGuard([x] { xcb_disconnect(x); });
    if (xcb_connection_has_error(x))
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t probe = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, 0, nullptr);
    xcb_map_window(x, probe);
    xcb_flush(x);
    const bool framed = waitUntil([&] {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, probe), nullptr);
        const bool reparented = tree && tree->parent != screen->root;
        std::free(tree);
        return reparented;
    }, std::chrono::milliseconds(500));
    xcb_destroy_window(x, probe);
    xcb_flush(x);
    return framed;
}

} // namespace

WindowManager::WindowManager(const XServer& server, WindowManagerKind kind)
    : m_server(server)
    , m_kind(kind)
    // Xfwm4 without a session bus launches one of its own and its settings
    // daemon on it, which outlive it and write its configuration folder
    // again once that is gone; on this bus they are the fixture's and go
    // with it.
    , m_bus(SessionBus::Accessibility::Off, windowManagerEnvironment(server, m_configuration))
{
    if (!m_configuration.isValid())
        throw TestEnvironmentError("no folder for the window manager's configuration");
    QFile twmrc(m_configuration.filePath(QStringLiteral("twmrc")));
    if (!twmrc.open(QIODevice::WriteOnly) || twmrc.write(twmConfiguration) < 0)
        throw TestEnvironmentError("the window manager's configuration could not be written");
    twmrc.close();
    start(kind, false);
}

WindowManager::~WindowManager() = default;

void WindowManager::replace(WindowManagerKind kind)
{
    if (!ownsManagerSelection(kind) || !ownsManagerSelection(m_kind))
        throw TestEnvironmentError("twm neither hands the screen over nor takes it over");
    auto previous = std::move(m_process);
    start(kind, true);
    QProcess& old = previous->process();
    if (!waitUntil([&old] {
            old.waitForFinished(0);
            return old.state() == QProcess::NotRunning;
        }, 10s))
        throw TestEnvironmentError("the replaced window manager did not end");
    m_kind = kind;
}

void WindowManager::start(WindowManagerKind kind, bool replacing)
{
    const XScreenReader screen(m_server);
    const quint32 before = screen.selectionOwner("WM_S0");
    m_process = std::make_unique<TestProcess>(windowManagerProgram(kind),
        windowManagerArguments(kind, m_configuration, replacing),
        m_bus.environment(windowManagerEnvironment(m_server, m_configuration)));
    const bool composites = kind == WindowManagerKind::Xfwm4Composited;
    const auto announced = [&] {
        if (!ownsManagerSelection(kind))
            return true;
        const quint32 owner = screen.selectionOwner("WM_S0");
        return owner != 0 && owner != before && (!composites || screen.isOwned("_NET_WM_CM_S0"));
    };
    if (!waitUntil(announced, 15s) || !waitUntil([this] { return windowManagerFramesANewWindow(m_server); }, 15s))
        throw TestEnvironmentError(windowManagerProgram(kind).toStdString()
            + " did not take the screen: " + m_process->errorOutput().toStdString());
}

std::unique_ptr<ProcessStall> WindowManager::stall() const
{
    return std::make_unique<ProcessStall>(m_process->pid());
}

bool WindowManager::runs(const XServer& server)
{
    // X lets one client at a time redirect the root window's structure
    // requests, which is what makes it the window manager: asking for that
    // is refused while one runs (and what is granted ends with the
    // connection).
    xcb_connection_t* x = xcb_connect(server.display().toLocal8Bit().constData(), nullptr);
    const auto disconnect = qScopeGuard([x] { xcb_disconnect(x); });
    if (xcb_connection_has_error(x))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const quint32 redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t* error
        = xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &redirect));
    const bool refused = error && error->error_code == XCB_ACCESS;
    std::free(error);
    return refused;
}

std::string toString(WindowManagerKind kind)
{
    switch (kind) {
    case WindowManagerKind::Openbox:
        return "Openbox";
    case WindowManagerKind::Xfwm4Composited:
        return "Xfwm4Composited";
    case WindowManagerKind::Twm:
        break;
    }
    return "Twm";
}

} // namespace velkin
