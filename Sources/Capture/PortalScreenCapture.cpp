#include "Capture/PortalScreenCapture.h"

#include "Capture/PipeWireFrames.h"
#include "Capture/PortalScreenshot.h"
#include "Capture/ScreenCaptureError.h"
#include "Capture/ScreenGrab.h"
#include "Capture/UnreadScreen.h"
#include "Core/Contracts/ScreenUnseen.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Desktop/OwnWindowsHidden.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>

namespace velkin {

namespace {

// The stream that shows `screen`: the one at its place in the desktop's
// layout, or the only one where there is one screen and the portal does
// not say where its stream lies.
std::optional<qsizetype> streamOf(const QScreen* screen, const QList<PortalScreenCast::Stream>& streams)
{
    for (qsizetype i = 0; i < streams.size(); ++i) {
        if (!streams[i].area.isEmpty() && streams[i].area.topLeft() == screen->geometry().topLeft())
            return i;
    }
    if (streams.size() == 1 && streams.first().area.isEmpty() && QGuiApplication::screens().size() == 1)
        return 0;
    return std::nullopt;
}

// Every screen with its stream's latest frame, at the screen's size in X's
// pixels; nothing until each stream that shows a screen gave a readable
// frame. A screen that no stream shows is left out.
std::optional<QList<ScreenGrab>> framedScreens(const QList<PortalScreenCast::Stream>& streams, const PipeWireFrames& frames)
{
    QList<ScreenGrab> grabs = ScreenGrab::screens();
    bool anyShown = false;
    for (ScreenGrab& grab : grabs) {
        const std::optional<qsizetype> stream = streamOf(grab.screen, streams);
        if (!stream) {
            grab.size.reset();
            continue;
        }
        anyShown = true;
        QImage frame = frames.latest(*stream);
        if (UnreadScreen::holds(frame))
            return std::nullopt;
        const QSize size = ScreenGrab::pixelArea(grab.screen).size();
        grab.picture = frame.size() == size ? frame : frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!anyShown)
        throw ScreenUnseen(QStringLiteral("the desktop portal's screen cast shows none of the screens"));
    return grabs;
}

QList<quint32> nodesOf(const QList<PortalScreenCast::Stream>& streams)
{
    QList<quint32> nodes;
    for (const PortalScreenCast::Stream& stream : streams)
        nodes.append(stream.node);
    return nodes;
}

// The screens of a picture of the whole desktop, each cut from its place in
// the desktop's layout at the screen's size in X's pixels; nothing where the
// picture is black.
std::optional<QList<ScreenGrab>> screensOfDesktop(const QImage& desktop)
{
    if (UnreadScreen::holds(desktop))
        return std::nullopt;
    QList<ScreenGrab> grabs = ScreenGrab::screens();
    QRect layout;
    for (const ScreenGrab& grab : grabs)
        layout |= grab.screen->geometry();
    const double scale = double(desktop.width()) / layout.width();
    for (ScreenGrab& grab : grabs) {
        const QRect geometry = grab.screen->geometry().translated(-layout.topLeft());
        const QRect part(QPoint(qRound(geometry.x() * scale), qRound(geometry.y() * scale)),
            (QSizeF(geometry.size()) * scale).toSize());
        grab.picture = desktop.copy(part).scaled(
            ScreenGrab::pixelArea(grab.screen).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return grabs;
}

// The pictures, ready for the model, once none shows the hidden windows, or
// after `redrawLimit` with what they still show of them painted over;
// nothing while one shows them and there is time.
std::optional<QList<ScreenGrab>> withoutOwnWindows(
    QList<ScreenGrab> grabs, const OwnWindowsHidden& hidden, qint64 waited, const PortalScreenCaptureConfig& config)
{
    const QList<const HiddenWindow*> shown = ScreenGrab::stillShown(hidden.windows(), grabs);
    if (!shown.isEmpty() && waited < config.redrawLimit.count())
        return std::nullopt;
    if (!shown.isEmpty()) {
        const qsizetype painted = ScreenGrab::paintOver(shown, grabs);
        qCWarning(Log::capture(),
            "The desktop's pictures still showed %lld of this application's windows %lld ms after they were cut out; "
            "%lld of their pixels are painted over in the screenshot",
            qlonglong(shown.size()), qlonglong(waited), qlonglong(painted));
    }
    ScreenGrab::scaleForTheModel(grabs);
    return grabs;
}

ScreenUnseen noReadablePicture(const PortalScreenCaptureConfig& config)
{
    return ScreenUnseen(QStringLiteral("the desktop portal gave no readable picture of the screens within %1 ms "
                                       "(none, or black)")
                            .arg(config.frameLimit.count()));
}

// Every screen without the application's own windows, from frames of the
// screen cast. The windows are cut out before the cast starts, so the
// desktop draws the screen without them while the portal answers; a frame
// drawn before it did is looked past.
QCoro::Task<QList<ScreenGrab>> castWithoutOwnWindows(PortalScreenCapture::Dependencies dependencies, PortalScreenCaptureConfig config)
{
    const OwnWindowsHidden hidden;
    auto starting = PortalScreenCast::start(dependencies.bus, dependencies.restoreToken(), config.portal);
    const std::unique_ptr<PortalScreenCast> cast = co_await starting;
    // A token restores one start.
    dependencies.keepRestoreToken(cast->restoreToken());
    auto opening = cast->openPipeWireRemote();
    const QDBusUnixFileDescriptor remote = co_await opening;
    PipeWireFrames frames(remote, nodesOf(cast->streams()));
    const QDateTime since = dependencies.clock.now();
    for (;;) {
        const CancelToken next = frames.next();
        if (const std::optional<QString> failure = frames.failure())
            throw ScreenUnseen(*failure);
        const qint64 waited = since.msecsTo(dependencies.clock.now());
        if (std::optional<QList<ScreenGrab>> grabs = framedScreens(cast->streams(), frames)) {
            if (std::optional<QList<ScreenGrab>> done = withoutOwnWindows(std::move(*grabs), hidden, waited, config))
                co_return std::move(*done);
        } else if (waited >= config.frameLimit.count()) {
            throw noReadablePicture(config);
        }
        co_await dependencies.sleeper.sleep(config.settle, next);
    }
}

// The same from screenshots of the whole desktop, taken again every
// `settle` while they show the windows.
QCoro::Task<QList<ScreenGrab>> screenshotWithoutOwnWindows(PortalScreenCapture::Dependencies dependencies, PortalScreenCaptureConfig config)
{
    const OwnWindowsHidden hidden;
    const QDateTime since = dependencies.clock.now();
    for (;;) {
        auto taking = PortalScreenshot::take(dependencies.bus, config.portal.callTimeout);
        const QImage desktop = co_await taking;
        const qint64 waited = since.msecsTo(dependencies.clock.now());
        if (std::optional<QList<ScreenGrab>> grabs = screensOfDesktop(desktop)) {
            if (std::optional<QList<ScreenGrab>> done = withoutOwnWindows(std::move(*grabs), hidden, waited, config))
                co_return std::move(*done);
        } else if (waited >= config.frameLimit.count()) {
            throw noReadablePicture(config);
        }
        co_await dependencies.sleeper.sleep(config.settle);
    }
}

// Through the screen cast where the desktop's portal offers it, else
// through its screenshot.
QCoro::Task<QList<ScreenGrab>> grabWithoutOwnWindows(PortalScreenCapture::Dependencies dependencies, PortalScreenCaptureConfig config)
{
    auto castOffered = PortalScreenCast::isOffered(dependencies.bus, config.portal.callTimeout);
    if (co_await castOffered) {
        auto casting = castWithoutOwnWindows(dependencies, config);
        co_return co_await casting;
    }
    auto screenshotOffered = PortalScreenshot::isOffered(dependencies.bus, config.portal.callTimeout);
    if (co_await screenshotOffered) {
        auto taking = screenshotWithoutOwnWindows(dependencies, config);
        co_return co_await taking;
    }
    throw ScreenUnseen(QStringLiteral("no desktop portal offers a screen cast or a screenshot here"));
}

} // namespace

PortalScreenCapture::PortalScreenCapture(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

QCoro::Task<QList<DisplayCapture>> PortalScreenCapture::captureAllDisplays()
{
    if (QGuiApplication::screens().isEmpty())
        throw ScreenCaptureError::noDisplay();
    // Handed over before the first wait: the service may go while a capture
    // runs.
    if (*m_refused)
        throw ScreenUnseen(**m_refused);
    const std::shared_ptr<std::optional<QString>> refused = m_refused;
    auto grabbing = grabWithoutOwnWindows(m_dependencies, m_config);
    QList<ScreenGrab> grabs;
    try {
        grabs = co_await grabbing;
    } catch (const PortalScreenCast::Refused& refusal) {
        // Asked again at every turn, the user would get the dialog they
        // just closed each time.
        *refused = refusal.message() + QStringLiteral(" (not asked again until Velkin starts again)");
        throw;
    }
    qCDebug(Log::capture(), "Screen capture went through the desktop portal");
    auto encoding = ScreenGrab::encoded(std::move(grabs));
    co_return co_await encoding;
}

} // namespace velkin
