/*
 * Builds the private desktop the scrim tests run on and looks at it from outside the helper. The
 * constructor brings up the X server, the bus, the test's own X connection and the compositing
 * manager, in that order; start() then gives the helper the environment of both server and bus.
 * What the helper shows is read back from the X server: panes() filters the windows that stack()
 * lists, and waitForPanes() repeats that until the count fits.
 */
#include "ScrimDesktop.h"

#include "Core/Permissions/ScrimHandoff.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestTime.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QUuid>

#include <xcb/shape.h>

#include <cstdlib>

namespace velkin {

namespace {

// An xcb reply is allocated with malloc and belongs to the caller, so it goes back through free; a
// null reply is left alone.
template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype([](Reply* reply) { std::free(reply); })>;

} // namespace

ScrimDesktop::ScrimDesktop()
    : m_bus(SessionBus::Accessibility::Off, m_server.environment())
{
    ensureCoreApplication();
    m_connection = xcb_connect(m_server.display().toUtf8().constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        throw TestEnvironmentError("cannot connect to the test's X server");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    startCompositor();
}

// Leaves m_compositor null, so call it only while a manager runs; startCompositor() makes the next
// one.
void ScrimDesktop::crashCompositor()
{
    m_compositor->crash();
    m_compositor.reset();
}

void ScrimDesktop::startCompositor()
{
    // Expects no other manager running: the constructor waits for the screen's selection to be
    // owned, and an old owner would satisfy that.
    m_compositor = std::make_unique<CompositingManager>(m_server);
}

ScrimDesktop::~ScrimDesktop()
{
    // The X server is still up here, as members are destroyed after this body.
    xcb_disconnect(m_connection);
}

std::unique_ptr<TestProcess> ScrimDesktop::start(const QStringList& arguments) const
{
    QProcessEnvironment environment = m_bus.environment(m_server.environment());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return std::make_unique<TestProcess>(QStringLiteral(VELKIN_SCRIM_PATH), arguments, environment);
}

QList<xcb_window_t> ScrimDesktop::stack() const
{
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Copied, as the children lie inside the reply that is freed on return.
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

QList<ScrimDesktop::Pane> ScrimDesktop::panes() const
{
    QList<Pane> panes;
    for (const xcb_window_t window : stack()) {
        const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        // A window can go away between the listing and this question, which gives a null reply.
        // The windows of openWindow() don't set override-redirect, so they are never taken for
        // panes.
        if (!attributes || !attributes->override_redirect || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        const Owned<xcb_shape_get_rectangles_reply_t> input(xcb_shape_get_rectangles_reply(
            m_connection, xcb_shape_get_rectangles(m_connection, window, XCB_SHAPE_SK_INPUT), nullptr));
        if (!geometry || !input)
            continue;
        // A window with no input shape of its own reports one rectangle, its whole area, so none
        // at all means that clicks pass.
        panes.append({ window, QRect(geometry->x, geometry->y, geometry->width, geometry->height),
            xcb_shape_get_rectangles_rectangles_length(input.get()) == 0 });
    }
    return panes;
}

bool ScrimDesktop::waitForPanes(qsizetype count) const
{
    // Exactly `count`: a surplus pane fails the wait as a missing one does.
    return waitUntil([&] { return panes().size() == count; }, std::chrono::seconds(10));
}

xcb_window_t ScrimDesktop::openWindow(const QRect& frame) const
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, qint16(frame.x()), qint16(frame.y()),
        quint16(frame.width()), quint16(frame.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
        nullptr);
    xcb_map_window(m_connection, window);
    // xcb only queues requests; without the flush the window might not exist yet when the helper
    // is told its id.
    xcb_flush(m_connection);
    return window;
}

void ScrimDesktop::postHandoff(bool asTheApplication) const
{
    // A fresh name each time, since connectToBus() returns the existing connection for a known
    // one.
    const QString name = QUuid::createUuid().toString();
    {
        QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(m_bus.address()), name);
        if (!connection.isConnected())
            throw TestEnvironmentError("cannot connect to the test's session bus");
        const ScrimHandoffSignal signal = ScrimHandoffSignal::onSessionBus();
        if (asTheApplication && connection.interface()->registerService(signal.sender).value()
                != QDBusConnectionInterface::ServiceRegistered)
            throw TestEnvironmentError("cannot own the application's bus name");
        connection.send(QDBusMessage::createSignal(signal.path, signal.interface, signal.member));
        // A round trip: the signal has reached the bus before the connection goes.
        connection.interface()->isServiceRegistered(signal.sender);
    }
    // The block above has dropped its handle by now, so this closes the connection, and the bus
    // name is free for the next call.
    QDBusConnection::disconnectFromBus(name);
}

void ScrimDesktop::xdotool(const QStringList& arguments) const
{
    m_server.run(QStringLiteral("xdotool"), arguments);
}

std::optional<int> exitCode(TestProcess& process, std::chrono::milliseconds timeout)
{
    // A wait that runs out gives nothing, which a caller can tell from an exit code of 0.
    if (!process.process().waitForFinished(TestTime::milliseconds(timeout)))
        return std::nullopt;
    return process.process().exitCode();
}

} // namespace velkin
