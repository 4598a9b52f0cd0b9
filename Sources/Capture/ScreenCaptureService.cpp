#include "Capture/ScreenCaptureService.h"

#include "Capture/HiddenWindowTraces.h"
#include "Capture/JpegEncoding.h"
#include "Capture/ScreenCaptureError.h"
#include "Capture/ScreenRedraws.h"
#include "Capture/UnreadScreen.h"
#include "Core/Attachments/ScreenshotPolicy.h"
#include "Core/Contracts/ScreenUnseen.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/OwnWindowsHidden.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace velkin {

namespace {

// One screen as it was grabbed, before encoding.
struct Grab {
    quint32 displayID = 0;
    QRectF frame;
    bool isCursorScreen = false;
    // Nothing for a screen without area, which is left out.
    std::optional<QSize> size;
    // 32 bits a pixel: the screen's own pixels as grabbed (which may hold
    // only until the screen is looked at again), then scaled to `size`.
    QImage picture;
    // Where the picture's top-left pixel lies in X's root-window pixels.
    QPoint origin;
};

// Where a screen lies in X's root-window pixels: a screen's position is never
// scaled, only its size.
QRect pixelArea(const QScreen* screen)
{
    const QRect geometry = screen->geometry();
    return QRect(geometry.topLeft(), (QSizeF(geometry.size()) * screen->devicePixelRatio()).toSize());
}

// A part of `whole` without copying it, read-only: what paints on it gets a
// copy of its own.
QImage partOf(const QImage& whole, QRect part)
{
    return QImage(whole.constScanLine(part.y()) + qsizetype(part.x()) * 4, part.width(), part.height(),
        whole.bytesPerLine(), whole.format());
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
QList<Grab> grabScreens(const OwnWindowsHidden& hidden)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        throw ScreenCaptureError::noDisplay();
    const QRectF primaryFrame = DesktopScreens::primaryFrame();
    const QPointF pointer = CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), primaryFrame);
    QList<QRectF> frames;
    QRect everyScreen;
    for (const QScreen* screen : screens) {
        frames.append(CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primaryFrame));
        everyScreen |= pixelArea(screen);
    }
    const std::optional<QImage> read = hidden.screenNow(everyScreen);

    QList<Grab> grabs;
    for (const qsizetype i : ScreenshotPolicy::cursorFirst(frames, pointer)) {
        QScreen* screen = screens[i];
        const QRect area = pixelArea(screen);
        Grab grab {
            .displayID = DisplayIdentifier::fromName(screen->name()),
            .frame = frames[i],
            .isCursorScreen = ScreenshotPolicy::holdsPointer(frames[i], pointer),
            .size = ScreenshotPolicy::pixelSize(frames[i].size()),
            .origin = area.topLeft(),
        };
        if (grab.size) {
            grab.picture = read ? partOf(*read, area.translated(-everyScreen.topLeft())) : grabbedByQt(screen);
            if (grab.picture.isNull())
                throw ScreenCaptureError::screenFailed(screen->name());
        }
        grabs.append(std::move(grab));
    }
    return grabs;
}

// Each picture at the size the model sees, in memory of its own, before the
// screen is looked at again; Qt spreads the scaling over its thread pool.
void scaleForTheModel(QList<Grab>& grabs)
{
    for (Grab& grab : grabs) {
        if (grab.size)
            grab.picture = grab.picture.size() == *grab.size
                ? grab.picture.copy()
                : grab.picture.scaled(*grab.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

// The hidden windows that some picture still shows.
QList<const HiddenWindow*> stillShown(const QList<HiddenWindow>& windows, const QList<Grab>& grabs)
{
    QList<const HiddenWindow*> shown;
    for (const HiddenWindow& window : windows) {
        if (std::any_of(grabs.begin(), grabs.end(), [&window](const Grab& grab) {
                return grab.size && HiddenWindowTraces::shows(window, grab.picture, grab.origin);
            }))
            shown.append(&window);
    }
    return shown;
}

// Paints over what the pictures still show of the windows; how many pixels.
qsizetype paintOver(const QList<const HiddenWindow*>& windows, QList<Grab>& grabs)
{
    qsizetype painted = 0;
    for (const HiddenWindow* window : windows) {
        for (Grab& grab : grabs) {
            if (grab.size)
                painted += HiddenWindowTraces::paintOver(*window, grab.picture, grab.origin);
        }
    }
    return painted;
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

// Every screen without the application's own windows: grabbed once the
// screen no longer shows them, or in the end with what it still shows of
// them painted over. The screen is looked at again each time something is
// drawn on it, and every `settle` where nothing says so.
QCoro::Task<QList<Grab>> grabWithoutOwnWindows(Sleeper& sleeper, const Clock& clock, ScreenCaptureServiceConfig config)
{
    const OwnWindowsHidden hidden;
    const QDateTime cut = clock.now();
    const auto redraws = hidden.windows().isEmpty() ? nullptr : ScreenRedraws::watch();
    for (;;) {
        const CancelToken drawn = redraws ? redraws->next() : CancelToken();
        const bool late = cut.msecsTo(clock.now()) >= config.redrawLimit.count();
        if (late || !anyStillOnScreen(hidden)) {
            QList<Grab> grabs = grabScreens(hidden);
            const QList<const HiddenWindow*> shown = stillShown(hidden.windows(), grabs);
            if (shown.isEmpty()) {
                scaleForTheModel(grabs);
                co_return grabs;
            }
            if (late) {
                const qsizetype painted = paintOver(shown, grabs);
                qCWarning(Log::capture(),
                    "The screen still showed %lld of this application's windows %lld ms after they were cut out of it "
                    "(the screen was not drawn again without them); %lld of their pixels are painted over in the "
                    "screenshot",
                    qlonglong(shown.size()), qlonglong(cut.msecsTo(clock.now())), qlonglong(painted));
                scaleForTheModel(grabs);
                co_return grabs;
            }
        }
        co_await sleeper.sleep(config.settle, drawn);
    }
}

QByteArray jpegOf(const QImage& picture)
{
    return JpegEncoding::encode(picture, ScreenshotPolicy::jpegQuality);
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
    const QList<Grab> grabs = co_await grabbing;

    // Every screen is encoded at once, each on a thread of Qt's pool.
    QList<QFuture<QByteArray>> encodings;
    for (const Grab& grab : grabs)
        encodings.append(grab.size ? QtConcurrent::run(jpegOf, grab.picture) : QFuture<QByteArray>());
    QList<DisplayCapture> captures;
    const int count = int(grabs.size());
    for (int i = 0; i < count; ++i) {
        const Grab& grab = grabs[i];
        if (!grab.size)
            continue;
        QFuture<QByteArray> encoding = encodings[i];
        const QByteArray jpeg = co_await encoding;
        if (jpeg.isEmpty())
            continue;
        captures.append({
            .displayID = grab.displayID,
            .image = { .jpegData = jpeg, .label = ScreenshotPolicy::label(i + 1, count, grab.isCursorScreen, *grab.size) },
            .isCursorScreen = grab.isCursorScreen,
            .screenshotPixelSize = QSizeF(*grab.size),
            .displayFrame = grab.frame,
        });
    }
    if (captures.isEmpty())
        throw ScreenCaptureError::nothingCaptured();
    qCDebug(Log::capture(), "Captured %lld display(s)", qlonglong(captures.size()));
    co_return captures;
}

} // namespace velkin
