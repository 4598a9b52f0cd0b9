/*
 * Plays the intro video in a transparent window that trails the pointer, and turns the player's
 * signals into events for the caller. present builds the player, the picture and the window anew
 * and starts three timers: one moves the window, one reads the position, one asks the playback
 * watch for a verdict. Readiness takes two steps: statusChanged stores the length once the file is
 * loaded, and tick reports it when the position has passed zero. An end, a stall or a failure
 * stops the watch, but the window stays until remove or the next present.
 */
#include "Onboarding/Tour/IntroVideoWindowController.h"

#include "Core/Contracts/SoundtrackPlaying.h"
#include "Core/IntroVideo/IntroVideoLayout.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Desktop/CompositorShape.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Onboarding/Tour/Views/VideoPicture.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

namespace velkin {

namespace {

using namespace Qt::StringLiterals;

// Whole milliseconds: 1000 / 60 gives 16 and 1000 / 30 gives 33.
constexpr int followInterval = 1000 / 60;
constexpr int tickInterval = 1000 / 30;
constexpr int watchInterval = 500;
// The drawn bubble and its countdown sit centred in the taller window.
constexpr double viewHeight = 239;

// The layout's frames have y upwards; Qt's desktop has it downwards. The
// flip is its own inverse.
QRectF flipped(const QRectF& frame) { return { frame.x(), -frame.bottom(), frame.width(), frame.height() }; }

// The window closes only when the tour takes it away.
class VideoWindow final : public QQuickWindow {
public:
    using QQuickWindow::QQuickWindow;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

IntroVideoWindowController::IntroVideoWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_compositor(std::make_unique<CompositorWatch>())
    , m_lastTick(m_dependencies.clock.now())
{
    m_followTimer.setInterval(followInterval);
    m_tickTimer.setInterval(tickInterval);
    m_watchTimer.setInterval(watchInterval);
    connect(&m_followTimer, &QTimer::timeout, this, &IntroVideoWindowController::place);
    connect(&m_tickTimer, &QTimer::timeout, this, &IntroVideoWindowController::tick);
    connect(&m_watchTimer, &QTimer::timeout, this, &IntroVideoWindowController::checkWatch);
}

// Ends the presentation while the model that the bubble's view reads still exists.
IntroVideoWindowController::~IntroVideoWindowController() { remove(); }

void IntroVideoWindowController::present(const QUrl& url, std::function<void(const IntroVideoEvent&)> events)
{
    remove();
    m_events = std::move(events);
    m_model.setTime(0);
    m_model.setDuration(std::nullopt);
    m_model.setCaption(std::nullopt);
    m_isReady = false;
    m_readyDuration.reset();

    auto picture = std::make_unique<VideoPicture>();
    m_picture = picture.get();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setVideoSink(m_picture->sink());
    // A URL that is not a local file leaves this empty, and tick then starts no soundtrack.
    m_videoFile = url.isLocalFile() ? url.toLocalFile() : QString();
    m_pictureTime.reset();
    connect(m_picture->sink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // Qt gives a frame's start in microseconds, and a negative one when it is unknown: 2500000
        // is stored as 2.5 s.
        if (frame.isValid() && frame.startTime() >= 0)
            m_pictureTime = double(frame.startTime()) / 1e6;
    });

    const QSizeF windowSize = IntroVideoLayout::windowFrame(QRectF(QPointF(), IntroVideoLayout::bubbleSize)).size();
    auto window = std::make_unique<VideoWindow>();
    window->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowTransparentForInput
        | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    window->setTitle(u"Velkin intro video"_s);
    // The alpha channel has to be requested before the window is first shown, as the format is
    // settled when the native window is created.
    QSurfaceFormat surface = window->format();
    surface.setAlphaBufferSize(8);
    window->setFormat(surface);
    window->setColor(Qt::transparent);
    window->resize(windowSize.toSize());
    // The bubble only lays the picture out (a visual parent owns nothing):
    // the window owns it, so that it goes with the presentation.
    QQuickItem* content = picture.release();
    content->setParent(window.get());
    std::unique_ptr<QQuickItem> view = Views::make(m_dependencies.views, u"Onboarding"_s, u"IntroVideoBubble"_s,
        { { u"video"_s, QVariant::fromValue(&m_model) }, { u"clock"_s, QVariant::fromValue(&m_dependencies.frames) },
            { u"content"_s, QVariant::fromValue(content) } });
    // The visual parent makes the view appear in the window; the QObject parent makes the window
    // delete it.
    QQuickItem* item = view.release();
    item->setParentItem(window->contentItem());
    item->setParent(window.get());
    item->setY((windowSize.height() - viewHeight) / 2);
    m_window = std::move(window);
    auto* shape = new CompositorShape(*m_window, *m_compositor,
        [window = m_window.get()] { return DrawnRegion::of(*window->contentItem(), QRect(QPoint(), window->size())); },
        CompositorShape::Input::Untouched, m_window.get());
    // Read once the bubble's items are laid out and animated.
    connect(m_window.get(), &QQuickWindow::afterAnimating, shape, &CompositorShape::reshape, Qt::QueuedConnection);

    // Without an origin place() puts the bubble right at its target, where it would otherwise
    // glide over from the last presentation's spot.
    m_bubbleOrigin.reset();
    m_lastTick = m_dependencies.clock.now();
    place();
    m_window->setOpacity(0);
    // Over the tour's scrim, on every workspace.
    X11WindowPlacement::keepAboveOnEveryWorkspace(*m_window);
    WindowStack::setLevel(*m_window, WindowLevel::SetUpPanel);
    m_window->show();
    WindowStack::raise(*m_window);

    // Connected before the source is set, so that an early status or error is not missed.
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &IntroVideoWindowController::statusChanged);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        qCWarning(Log::panel()).noquote() << QStringLiteral("Intro video: error %1: %2").arg(int(error)).arg(text);
        fail();
    });
    m_tickTimer.start();
    m_followTimer.start();
    m_watch.emplace(m_dependencies.clock.now());
    m_watchTimer.start();
    m_player->setSource(url);
    m_player->play();
    qCInfo(Log::panel()).noquote() << QStringLiteral("Intro video: loading %1").arg(Log::publicUrl(url));
}

void IntroVideoWindowController::fade(double opacity, double seconds)
{
    if (!m_window)
        return;
    // Without a start value the animation sets out from the current opacity. The window is its
    // parent, so removing the window in mid-fade ends the fade too. A negative time counts as
    // zero, which applies the end value at once.
    auto* animation = new QPropertyAnimation(m_window.get(), "opacity", m_window.get());
    animation->setDuration(std::max(0, int(std::lround(seconds * 1000))));
    animation->setEndValue(opacity);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Ends the presentation and forgets the caller's callback; with nothing presented it finds nothing
// to end. The model keeps its last values until present clears them.
void IntroVideoWindowController::remove()
{
    m_followTimer.stop();
    m_tickTimer.stop();
    m_watchTimer.stop();
    m_watch.reset();
    if (m_dependencies.soundtrack && m_player)
        m_dependencies.soundtrack->stop();
    if (m_player) {
        // Disconnected first: stopping and emptying the player can change its status, which must
        // not reach the caller as an event.
        m_player->disconnect(this);
        m_player->stop();
        m_player->setSource(QUrl());
    }
    // The player goes before the window, because the window owns the picture whose sink the player
    // draws into.
    m_player.reset();
    m_window.reset();
    m_events = nullptr;
}

void IntroVideoWindowController::place()
{
    if (!m_window)
        return;
    const QPoint pointer = m_dependencies.pointer();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The pointer and the screen are turned y-up for the layout and the result is turned back: a
    // frame from y 100 to 150 becomes one from -150 to -100, and the same step undoes it.
    const QRectF target
        = flipped(IntroVideoLayout::bubbleFrame(QPointF(pointer.x(), -pointer.y()), flipped(screen->geometry())));
    const QDateTime now = m_dependencies.clock.now();
    // The step follows the time that really passed, so a late timer makes the bubble move further,
    // not slower.
    const double dt = m_lastTick.msecsTo(now) / 1000.0;
    m_lastTick = now;
    QPointF origin = target.topLeft();
    if (m_bubbleOrigin) {
        origin = IntroVideoLayout::follow(*m_bubbleOrigin, origin, dt);
        // A bubble that has caught up with a resting pointer leaves the window's geometry
        // untouched.
        if (origin == *m_bubbleOrigin)
            return;
    }
    m_bubbleOrigin = origin;
    const QRectF bubble(origin, IntroVideoLayout::bubbleSize);
    m_window->setGeometry(flipped(IntroVideoLayout::windowFrame(flipped(bubble))).toRect());
}

void IntroVideoWindowController::statusChanged()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::InvalidMedia:
        fail();
        return;
    case QMediaPlayer::EndOfMedia:
        report(IntroVideoEvent { IntroVideoEvent::Ended {} });
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // Loaded and buffered can both arrive, and more than once; the first one settles the
        // length.
        if (m_readyDuration || m_isReady)
            return;
        // FFmpeg takes many a file for sound (an HTML page for AMR speech):
        // one without a picture is no video.
        if (!m_player->hasVideo()) {
            qCWarning(Log::panel()) << "Intro video: the file has no picture";
            fail();
            return;
        }
        {
            const double duration = m_player->duration() / 1000.0;
            // Zero stands for a loaded file of unknown length, while an absent value means not
            // loaded yet. A player duration of 83500 ms is kept as 83.5; tick turns zero into an
            // absent length for the caller.
            m_readyDuration = std::isfinite(duration) && duration > 0 ? duration : 0;
        }
        if (m_watch)
            m_watch->markReady(m_dependencies.clock.now());
        return;
    default:
        return;
    }
}

// Reports the time on every tick, also before the video is ready, so the caller may get times
// ahead of Ready.
void IntroVideoWindowController::tick()
{
    const double time = m_player->position() / 1000.0;
    if (!std::isfinite(time))
        return;
    // A loaded file is not enough: readiness waits for the position to move, and m_isReady lets it
    // be reported once per presentation.
    if (!m_isReady && m_readyDuration && time > 0) {
        m_isReady = true;
        const std::optional<double> duration
            = *m_readyDuration > 0 ? std::optional(*m_readyDuration) : std::nullopt;
        m_model.setDuration(duration);
        // The sound joins at the position the video has already reached.
        if (m_dependencies.soundtrack && !m_videoFile.isEmpty())
            m_dependencies.soundtrack->play(m_videoFile, time);
        report(IntroVideoEvent { IntroVideoEvent::Ready { duration } });
    }
    m_model.setTime(time);
    // Qt's player creeps its position on by a millisecond a second while it
    // waits for a picture that does not come: a newer picture is what shows
    // the video moving on.
    if (m_watch)
        m_watch->observe(m_pictureTime.value_or(time), m_dependencies.clock.now());
    report(IntroVideoEvent { IntroVideoEvent::Time { time } });
}

void IntroVideoWindowController::checkWatch()
{
    if (!m_watch)
        return;
    // A load that takes too long is reported like a broken file; a stall has an event of its own.
    switch (m_watch->verdict(m_dependencies.clock.now())) {
    case IntroPlaybackWatch::Verdict::LoadTimedOut:
        report(IntroVideoEvent { IntroVideoEvent::Failed {} });
        return;
    case IntroPlaybackWatch::Verdict::Stalled:
        report(IntroVideoEvent { IntroVideoEvent::Stalled {} });
        return;
    case IntroPlaybackWatch::Verdict::Fine:
        return;
    }
}

void IntroVideoWindowController::fail() { report(IntroVideoEvent { IntroVideoEvent::Failed {} }); }

// Passes an event to the caller. The callback is copied before the call, because a remove from
// inside it clears m_events.
void IntroVideoWindowController::report(const IntroVideoEvent& event)
{
    // Ready and Time leave the watch running. After any other event it must go, or a video that
    // has ended would soon count as stalled.
    if (!std::holds_alternative<IntroVideoEvent::Ready>(event.value)
        && !std::holds_alternative<IntroVideoEvent::Time>(event.value)) {
        m_watch.reset();
        m_watchTimer.stop();
    }
    // The callback may end this presentation.
    if (const auto events = m_events)
        events(event);
}

} // namespace velkin
