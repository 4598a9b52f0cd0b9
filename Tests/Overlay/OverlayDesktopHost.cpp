// A predictable child for the desktop tests of the overlay, run on a private
// X server:
//   OverlayDesktopHost overlay <preferences file>
//       installs the overlay on every screen and prints "ready";
//   OverlayDesktopHost overlay <preferences file> outline
//       the same, and outlines the rectangle 250,150 300 x 250 of the
//       leftmost screen;
//   OverlayDesktopHost overlay <preferences file> counting
//       the same, and answers each line "requests" on standard input with
//       "requests <n>": the requests it made to the X server since it last
//       answered (or since "ready"), told by the connection's sequence
//       numbers;
//   OverlayDesktopHost target <x> <y> <width> <height>
//       shows a plain white window there, prints "ready" once it is shown and
//       "pressed <x> <y>" for every click it receives.

#include "Core/Annotations/Annotation.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/MotionPreference.h"
#include "Desktop/X11Connection.h"
#include "Overlay/OverlayController.h"
#include "Overlay/OverlayWindows.h"
#include "Overlay/QtOverlayDesktop.h"
#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Target final : public QRasterWindow {
protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->globalPosition().toPoint();
        say("pressed " + QByteArray::number(at.x()) + ' ' + QByteArray::number(at.y()));
    }

    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white); }

    void exposeEvent(QExposeEvent* event) override
    {
        QRasterWindow::exposeEvent(event);
        if (isExposed() && !m_announced) {
            m_announced = true;
            say("ready");
        }
    }

private:
    bool m_announced = false;
};

// The requests made on the application's X connection: each request takes
// the next sequence number, and a no-op's tells where the count stands. The
// no-ops themselves are not counted.
class RequestCount {
public:
    RequestCount()
        : m_connection(velkin::X11Connection::ofApplication())
        , m_last(next())
    {
    }

    unsigned sinceLast()
    {
        const unsigned now = next();
        return now - std::exchange(m_last, now) - 1;
    }

private:
    unsigned next()
    {
        const unsigned sequence = xcb_no_operation(m_connection->get()).sequence;
        xcb_flush(m_connection->get());
        return sequence;
    }

    std::shared_ptr<velkin::X11Connection> m_connection;
    unsigned m_last;
};

int runOverlay(QGuiApplication& app, const QString& preferences, const QString& option)
{
    using namespace velkin;
    PreferencesStore store(preferences);
    AppSettings settings(store);
    MotionPreference motion;
    QtOverlayDesktop desktop(motion);
    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine views;
    OverlayWindows windows(desktop, views, clock);
    OverlayController controller({
        .settings = settings,
        .desktop = desktop,
        .clock = clock,
        .sleeper = sleeper,
        .makeWindow = [&](const OverlayDisplay& display, BuddyState& state) { return windows.make(display, state); },
    });
    controller.install();
    if (option == QStringLiteral("outline")) {
        const QList<OverlayDisplay> displays = desktop.displays();
        const auto leftmost = std::ranges::min_element(
            displays, {}, [](const OverlayDisplay& display) { return display.frame.x(); });
        if (leftmost != displays.end())
            controller.showAnnotations({ { .id = QUuid::createUuid(),
                                           .displayID = leftmost->displayID,
                                           .shape = { AnnotationShape::Box { QRectF(250, 150, 300, 250) } } } });
    }
    std::unique_ptr<RequestCount> requests;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    input.setEnabled(option == QStringLiteral("counting"));
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0)
            input.setEnabled(false);
        else if (requests)
            say("requests " + QByteArray::number(requests->sinceLast()));
    });
    QTimer::singleShot(0, [&] {
        if (input.isEnabled())
            requests = std::make_unique<RequestCount>();
        say("ready");
    });
    return app.exec();
}

int runTarget(QGuiApplication& app, const QStringList& geometry)
{
    Target target;
    target.setFlags(Qt::FramelessWindowHint);
    target.setGeometry(geometry[0].toInt(), geometry[1].toInt(), geometry[2].toInt(), geometry[3].toInt());
    target.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if ((arguments.size() == 2 || arguments.size() == 3) && arguments[0] == QStringLiteral("overlay"))
        return runOverlay(app, arguments[1], arguments.value(2));
    if (arguments.size() == 5 && arguments[0] == QStringLiteral("target"))
        return runTarget(app, arguments.mid(1));
    std::fputs("usage: OverlayDesktopHost overlay <preferences> [outline | counting] | target <x> <y> <width> <height>\n",
        stderr);
    return 2;
}
