/*
 * Dims the screens with one translucent pane per screen, all driven by a single fade animation.
 * The calls that raise the scrim record the wanted state in m_isUp and m_spotlitWindow, make the
 * panes if there are none, and end up in showPanes, which decides whether they are mapped and lets
 * order place them in the window stack. A fade moves each pane from its own starting strength to
 * one shared target. Changes of the compositing manager or of the screens come in as signals and
 * apply the recorded state again.
 */
#include "Onboarding/Permissions/ScrimController.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Permissions/ScrimHandoff.h"
#include "Core/Support/Log.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/ScreenChangeWatcher.h"
#include "Desktop/ScrimWindow.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

namespace velkin {

namespace {

// The screen less the strip of a panel along its top edge, which holds the
// notch and stays bright; panels at the sides or the bottom are dimmed.
QRect paneFrame(const QScreen& screen)
{
    const QRect frame = screen.geometry();
    const QRect available = screen.availableGeometry();
    // With a screen 1080 high at y 0 and a top panel of 32, the work area starts at 32, so the
    // pane runs from y 32 and is 1048 high.
    const int strip = std::clamp(available.top() - frame.top(), 0, frame.height());
    return frame.adjusted(0, strip, 0, 0);
}

int nonNegativeMilliseconds(double seconds)
{
    // Negative times become 0, as neither a timer nor an animation takes a negative length; 0.25
    // seconds gives 250.
    return int(std::max(seconds, 0.0) * 1000);
}

} // namespace

ScrimController::ScrimController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_compositor(std::make_unique<CompositorWatch>())
    , m_screens(std::make_unique<ScreenChangeWatcher>(ScreenChangeWatcher::Geometry::FrameAndWorkArea))
{
    // The animation's value is progress from 0 to 1, not a strength. A pane that starts at 0.4
    // with the target 1 stands at 0.7 when the progress is 0.5.
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double progress = value.toDouble();
        for (Pane& pane : m_panes)
            pane.window->setStrength(pane.from + (m_fadeTarget - pane.from) * progress);
    });
    // A faded-out scrim leaves no window on the screens.
    connect(&m_fade, &QVariantAnimation::finished, this, &ScrimController::showPanes);
    // The wanted state outlives a stop of the compositing manager, so the panes come back by
    // themselves when one runs again.
    connect(m_compositor.get(), &CompositorWatch::activeChanged, this, &ScrimController::showPanes);
    connect(m_screens.get(), &ScreenChangeWatcher::screensChanged, this, &ScrimController::rebuildIfNeeded);
}

// Defined here because the unique_ptr members need the complete window and watcher types, which
// the header only declares.
ScrimController::~ScrimController() = default;

std::vector<const ScrimWindow*> ScrimController::panes() const
{
    // The pointers stay owned by the controller and dangle once remove() or a rebuild has dropped
    // the panes.
    std::vector<const ScrimWindow*> panes;
    for (const Pane& pane : m_panes)
        panes.push_back(pane.window.get());
    return panes;
}

void ScrimController::show(double afterSeconds, double fadeSeconds)
{
    m_spotlitWindow.reset();
    // Read before m_isUp is set below; it tells a scrim that stays up from one that starts anew.
    const bool wasUp = m_isUp;
    prepare();
    // Panes already showing for a scrim that was up stay as they are.
    if (!wasUp)
        m_fade.stop();
    // When the scrim was down, even a pane still visible from a fade-out goes back to 0, so all of
    // them fade in together.
    for (Pane& pane : m_panes) {
        if (!wasUp || !pane.window->isVisible())
            pane.window->setStrength(0);
    }
    m_isUp = true;
    showPanes();
    const int generation = m_generation;
    // If remove() runs during the delay the generation no longer matches, so a show begun at
    // generation 0 does nothing at generation 1, even if the scrim is up again. fadeOut keeps the
    // generation, which is why m_isUp is tested too.
    QTimer::singleShot(nonNegativeMilliseconds(afterSeconds), this, [this, generation, fadeSeconds] {
        if (!m_isUp || generation != m_generation)
            return;
        fadeTo(1, fadeSeconds);
    });
}

void ScrimController::fadeOut(double seconds)
{
    m_isUp = false;
    // The fade must start before showPanes, which keeps the panes of a scrim that is down mapped
    // only while the fade runs; the other way round they would vanish at once. With 0 seconds no
    // fade runs and showPanes hides them right away.
    fadeTo(0, seconds);
    showPanes();
}

void ScrimController::remove()
{
    m_spotlitWindow.reset();
    m_isUp = false;
    m_fade.stop();
    // Unlike fadeOut this destroys the windows, so the next call that needs panes builds them from
    // the screens of that moment.
    m_panes.clear();
    ++m_generation;
}

void ScrimController::dim()
{
    m_spotlitWindow.reset();
    prepare();
    // Also stops a running fade, which would otherwise go on writing its own values over the full
    // strength.
    setStrength(1);
    m_isUp = true;
    showPanes();
}

void ScrimController::spotlight(quint32 window, double fadeSeconds)
{
    // Set before showPanes, because order reads it to choose between the place below this window
    // and the one in front.
    m_spotlitWindow = window;
    prepare();
    m_isUp = true;
    showPanes();
    fadeTo(1, fadeSeconds);
}

void ScrimController::announceTakeOver()
{
    const ScrimHandoffSignal signal = ScrimHandoffSignal::onSessionBus();
    // Success means only that the message was queued, not that a helper was there to receive it.
    if (!m_dependencies.bus.send(QDBusMessage::createSignal(signal.path, signal.interface, signal.member)))
        qCWarning(Log::session()).noquote() << QStringLiteral("The scrim hand-off could not be sent");
}

bool ScrimController::launchHelper()
{
    if (!m_isUp)
        return false;
    const QString helper = m_dependencies.helpersFolder + QStringLiteral("/VelkinScrim");
    if (!QFileInfo(helper).isExecutable())
        return false;
    ScrimHandoff handoff;
    const QRectF primary = DesktopScreens::primaryFrame();
    // Uses the same mapping as makePanes, so the helper gets its frames in the coordinates the
    // panes were built with.
    for (const Pane& pane : m_panes)
        handoff.frames.append(CoordinateMapper::globalFromDesktop(QRectF(pane.window->geometry()), primary));
    handoff.belowWindowNumber = m_spotlitWindow;
    QProcess process;
    process.setProgram(helper);
    process.setArguments(handoff.arguments());
    // A detached process lives on after the application quits; true says that it started, not that
    // it already draws.
    if (!process.startDetached()) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Scrim helper did not start: %1").arg(process.errorString());
        return false;
    }
    qCInfo(Log::session()).noquote() << QStringLiteral("Scrim helper holds the dim across the relaunch");
    return true;
}

void ScrimController::prepare()
{
    if (m_panes.empty())
        makePanes();
}

void ScrimController::makePanes()
{
    const QRectF primary = DesktopScreens::primaryFrame();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect frame = paneFrame(*screen);
        // A screen whose top strip takes its whole height has nothing left to dim and gets no
        // pane.
        if (frame.isEmpty())
            continue;
        auto window = std::make_unique<ScrimWindow>(CoordinateMapper::globalFromDesktop(QRectF(frame), primary));
        window->setTitle(QStringLiteral("Velkin scrim"));
        m_panes.push_back({ std::move(window), 1 });
    }
}

void ScrimController::setStrength(double strength)
{
    m_fade.stop();
    for (Pane& pane : m_panes)
        pane.window->setStrength(strength);
}

void ScrimController::fadeTo(double target, double seconds)
{
    m_fade.stop();
    // No animation means no finished signal, so fadeOut has to call showPanes itself.
    if (seconds <= 0) {
        setStrength(target);
        return;
    }
    m_fadeTarget = target;
    // Starting from the present strength lets a fade cut another one short without a jump.
    for (Pane& pane : m_panes)
        pane.from = pane.window->strength();
    m_fade.setDuration(nonNegativeMilliseconds(seconds));
    m_fade.start();
}

// The panes are mapped while the scrim is up or still fading out, and only
// where a compositing manager can draw them translucent.
void ScrimController::showPanes()
{
    const bool shown = m_compositor->isActive() && (m_isUp || m_fade.state() == QAbstractAnimation::Running);
    for (Pane& pane : m_panes)
        pane.window->setVisible(shown);
    if (shown)
        order();
}

// In front of everything but our own windows of a higher level (the card,
// the panel, the notch), which are raised again above the panes; or
// directly below the spotlit window, out of our stack.
void ScrimController::order()
{
    if (m_spotlitWindow) {
        for (Pane& pane : m_panes) {
            WindowStack::setLevel(*pane.window, std::nullopt);
            X11WindowPlacement::placeBelow(quint32(pane.window->winId()), *m_spotlitWindow);
        }
        return;
    }
    for (Pane& pane : m_panes)
        WindowStack::setLevel(*pane.window, WindowLevel::Scrim);
    // One restack after the loop is enough, since by then every pane has its level.
    WindowStack::restack();
}

// New screens get panes of their own, gone ones lose theirs, in the state
// the scrim was in.
void ScrimController::rebuildIfNeeded()
{
    // Nothing to replace: the next prepare() reads the new screen list anyway.
    if (m_panes.empty())
        return;
    // Both values are copied first because remove() clears them.
    const bool wasUp = m_isUp;
    const std::optional<quint32> spotlit = m_spotlitWindow;
    remove();
    // A scrim that was only fading out is not rebuilt; its fade ends here.
    if (!wasUp)
        return;
    // The new panes take their full strength at once, even if a delayed or running fade-in was
    // under way.
    if (spotlit)
        spotlight(*spotlit, 0);
    else
        dim();
}

} // namespace velkin
