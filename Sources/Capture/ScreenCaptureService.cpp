#include "Capture/ScreenCaptureService.h"

#include "Capture/HiddenWindowTraces.h"
#include "Capture/ScreenCaptureError.h"
#include "Capture/ScreenGrab.h"
#include "Capture/ScreenRedraws.h"
#include "Capture/UnreadScreen.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Desktop/OwnWindowsHidden.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace velkin {

namespace {

// A part of `whole` without copying it, read-only: what paints on it gets a
// copy of its own. The part holds a share of `whole` for as long as it
// lives: pixels read over the connection belong to their reply, which goes
// with the last image made on it.
QImage partOf(const QImage& whole, QRect part)
{
    auto* held = new QImage(whole);
    return QImage(held->constScanLine(part.y()) + qsizetype(part.x()) * 4, part.width(), part.height(),
        held->bytesPerLine(), held->format(), [](void* image) { delete static_cast<QImage*>(image); }, held);
}

// What `screen` shows, through Qt where the screen cannot be read as the
// looks at it are. The cursor is never part of a grab on this desktop.
QImage grabbedByQt(QScreen* screen)
{
    QImage picture = screen->grabWindow(0).toImage();
    if (UnreadScreen::holds(picture))
        throw UnreadScreen::unseen(screen->name());
    if (picture.depth() != 32)
        picture.convertTo(QImage::Format_RGB32);
    return picture;
}

// Every screen at one moment, in the order the model sees them. Nothing
// here waits, so the screen list cannot change under it. Every screen is
// read at once, as the looks at it are (memory shared with the X server),
// and the pictures are parts of that read, which hold until the next look.
QList<ScreenGrab> grabScreens(const OwnWindowsHidden& hidden)
{
    QList<ScreenGrab> grabs = ScreenGrab::screens();
    QRect everyScreen;
    for (const ScreenGrab& grab : grabs)
        everyScreen |= ScreenGrab::pixelArea(grab.screen);
    const std::optional<QImage> read = hidden.screenNow(everyScreen);
    for (ScreenGrab& grab : grabs) {
        if (grab.size) {
            const QRect area = ScreenGrab::pixelArea(grab.screen);
            grab.picture = read ? partOf(*read, area.translated(-everyScreen.topLeft())) : grabbedByQt(grab.screen);
            if (grab.picture.isNull())
                throw ScreenCaptureError::screenFailed(grab.screen->name());
        }
    }
    return grabs;
}

// Paints over the part of the screen not drawn since it changed size; how
// many pixels.
qsizetype paintOver(const QRegion& undrawn, QList<ScreenGrab>& grabs)
{
    qsizetype painted = 0;
    for (ScreenGrab& grab : grabs) {
        if (grab.size)
            painted += HiddenWindowTraces::paintOver(undrawn, grab.picture, grab.origin);
    }
    return painted;
}

// Throws where none of a screen was drawn since the screen changed size:
// painted over whole, its picture would show the model nothing but grey.
void throwOnUndrawnScreen(const QRegion& undrawn, const QList<ScreenGrab>& grabs)
{
    for (const ScreenGrab& grab : grabs) {
        if (grab.size && undrawn.contains(QRect(grab.origin, grab.picture.size())))
            throw ScreenCaptureError::notDrawnSinceResize();
    }
}

// Whether the screen still shows any of the hidden windows where it lay, read
// from those places alone: far less than a picture of every screen.
bool anyStillOnScreen(const OwnWindowsHidden& hidden)
{
    return std::any_of(hidden.windows().begin(), hidden.windows().end(), [&hidden](const HiddenWindow& window) {
        const std::optional<QImage> now = hidden.screenNow(window.area);
        return now && HiddenWindowTraces::shows(window, *now, window.area.topLeft());
    });
}

// Whether the screens as Qt knows them lie on the screen as X has it now:
// Qt hears of a change in size only after the server made it.
bool screensInside(QSize screen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::all_of(screens.begin(), screens.end(),
        [within = QRect(QPoint(), screen)](const QScreen* each) { return within.contains(ScreenGrab::pixelArea(each)); });
}

// Every screen without the application's own windows: grabbed once the
// screen no longer shows them, or in the end with what it still shows of
// them painted over. The screen is looked at again each time something is
// drawn on it, and every `settle` where nothing says so.
//
// A screen that changes size meanwhile keeps its old pixels in the rows of
// its new size until whoever draws it draws it again, which a stopped
// compositing manager does not: those rows may hold the windows anywhere,
// shifted or cut across. The capture then starts again from the new size:
// it waits for the whole of it to be drawn (and to no longer show the
// windows), and in the end paints over what was not.
QCoro::Task<QList<ScreenGrab>> grabWithoutOwnWindows(Sleeper& sleeper, const Clock& clock, ScreenCaptureServiceConfig config)
{
    const OwnWindowsHidden hidden;
    const QDateTime cut = clock.now();
    // The cut, or the screen's last change in size.
    QDateTime since = cut;
    const auto redraws = hidden.windows().isEmpty() ? nullptr : ScreenRedraws::watch();
    QSize screen = hidden.screenSize();
    bool resized = false;
    for (;;) {
        if (const QSize now = hidden.screenSize(); redraws && now != screen) {
            qCInfo(Log::capture(), "The screen changed from %dx%d to %dx%d during a screenshot, which waits for it to be "
                                   "drawn again at its new size",
                screen.width(), screen.height(), now.width(), now.height());
            screen = now;
            resized = true;
            since = clock.now();
            redraws->countDrawnFromNow();
        }
        const CancelToken drawn = redraws ? redraws->next() : CancelToken();
        const QRegion undrawn = resized ? QRegion(QRect(QPoint(), screen)) - redraws->drawn() : QRegion();
        const bool late = since.msecsTo(clock.now()) >= config.redrawLimit.count();
        if (late || (undrawn.isEmpty() && (!resized || screensInside(screen)) && !anyStillOnScreen(hidden))) {
            QList<ScreenGrab> grabs = grabScreens(hidden);
            const QList<const HiddenWindow*> shown = ScreenGrab::stillShown(hidden.windows(), grabs);
            if (shown.isEmpty() && undrawn.isEmpty()) {
                ScreenGrab::scaleForTheModel(grabs);
                co_return grabs;
            }
            if (late) {
                throwOnUndrawnScreen(undrawn, grabs);
                if (!shown.isEmpty()) {
                    const qsizetype painted = ScreenGrab::paintOver(shown, grabs);
                    qCWarning(Log::capture(),
                        "The screen still showed %lld of this application's windows %lld ms after they were cut out of "
                        "it (the screen was not drawn again without them); %lld of their pixels are painted over in the "
                        "screenshot",
                        qlonglong(shown.size()), qlonglong(cut.msecsTo(clock.now())), qlonglong(painted));
                }
                if (!undrawn.isEmpty()) {
                    const qsizetype painted = paintOver(undrawn, grabs);
                    qCWarning(Log::capture(),
                        "The screen was not drawn again in full %lld ms after it changed size; the %lld pixels not "
                        "drawn since are painted over in the screenshot",
                        qlonglong(since.msecsTo(clock.now())), qlonglong(painted));
                }
                ScreenGrab::scaleForTheModel(grabs);
                co_return grabs;
            }
        }
        co_await sleeper.sleep(config.settle, drawn);
    }
}

} // namespace

ScreenCaptureService::ScreenCaptureService(Dependencies dependencies, Config config)
    : m_dependencies(dependencies)
    , m_config(config)
{
}

QCoro::Task<QList<DisplayCapture>> ScreenCaptureService::captureAllDisplays()
{
    if (QGuiApplication::screens().isEmpty())
        throw ScreenCaptureError::noDisplay();
    // Handed over before the first wait: the service may go while a capture
    // runs.
    auto grabbing = grabWithoutOwnWindows(m_dependencies.sleeper, m_dependencies.clock, m_config);
    auto encoding = ScreenGrab::encoded(co_await grabbing);
    co_return co_await encoding;
}

} // namespace velkin
