// A predictable child for the desktop tests of the overlay, run on a private
// X server:
//   OverlayDesktopHost overlay <preferences file>
//       installs the overlay on every screen and prints "ready";
//   OverlayDesktopHost overlay <preferences file> outline
//       the same, and outlines the rectangle 250,150 300 x 250 of the
//       leftmost screen;
//   OverlayDesktopHost target <x> <y> <width> <height>
//       shows a plain white window there, prints "ready" once it is shown and
//       "pressed <x> <y>" for every click it receives.

#include "Core/Annotations/Annotation.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/MotionPreference.h"
#include "Overlay/OverlayController.h"
#include "Overlay/OverlayWindows.h"
#include "Overlay/QtOverlayDesktop.h"
#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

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

int runOverlay(QGuiApplication& app, const QString& preferences, bool outline)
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
    if (outline) {
        const QList<OverlayDisplay> displays = desktop.displays();
        const auto leftmost = std::ranges::min_element(
            displays, {}, [](const OverlayDisplay& display) { return display.frame.x(); });
        if (leftmost != displays.end())
            controller.showAnnotations({ { .id = QUuid::createUuid(),
                                           .displayID = leftmost->displayID,
                                           .shape = { AnnotationShape::Box { QRectF(250, 150, 300, 250) } } } });
    }
    QTimer::singleShot(0, [] { say("ready"); });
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
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("overlay"))
        return runOverlay(app, arguments[1], false);
    if (arguments.size() == 3 && arguments[0] == QStringLiteral("overlay") && arguments[2] == QStringLiteral("outline"))
        return runOverlay(app, arguments[1], true);
    if (arguments.size() == 5 && arguments[0] == QStringLiteral("target"))
        return runTarget(app, arguments.mid(1));
    std::fputs("usage: OverlayDesktopHost overlay <preferences> [outline] | target <x> <y> <width> <height>\n", stderr);
    return 2;
}
