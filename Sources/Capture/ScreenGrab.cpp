/*
 * Turns the desktop's screens into labelled JPEG pictures, in steps that a caller runs in order on
 * one list of grabs. The list starts out in its final order but without pictures, which the caller
 * fills in before it looks for hidden windows in them and paints those over. Scaling comes after
 * that, because the search and the painting place a picture by its origin in unscaled root-window
 * pixels. Encoding comes last and takes the list over. A grab without a size stays in the list,
 * and the later steps pass it by.
 */
#include "Capture/ScreenGrab.h"

#include "Capture/HiddenWindowTraces.h"
#include "Capture/JpegEncoding.h"
#include "Capture/ScreenCaptureError.h"
#include "Core/Attachments/ScreenshotPolicy.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Log.h"
#include "Desktop/DesktopScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace velkin {

namespace {

QByteArray jpegOf(const QImage& picture)
{
    return JpegEncoding::encode(picture, ScreenshotPolicy::jpegQuality);
}

} // namespace

QRect ScreenGrab::pixelArea(const QScreen* screen)
{
    const QRect geometry = screen->geometry();
    // At a ratio of 1.5, a 1280x720 screen at (1920, 0) gives 1920x1080 pixels, still at (1920,
    // 0).
    return QRect(geometry.topLeft(), (QSizeF(geometry.size()) * screen->devicePixelRatio()).toSize());
}

QList<ScreenGrab> ScreenGrab::screens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        throw ScreenCaptureError::noDisplay();
    const QRectF primaryFrame = DesktopScreens::primaryFrame();
    // The pointer goes through the same mapping as the frames below, so that the two can be
    // compared.
    const QPointF pointer = CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), primaryFrame);
    QList<QRectF> frames;
    for (const QScreen* screen : screens)
        frames.append(CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primaryFrame));
    QList<ScreenGrab> grabs;
    for (const qsizetype i : ScreenshotPolicy::cursorFirst(frames, pointer)) {
        grabs.append({
            .screen = screens[i],
            .displayID = DisplayIdentifier::fromName(screens[i]->name()),
            .frame = frames[i],
            .isCursorScreen = ScreenshotPolicy::holdsPointer(frames[i], pointer),
            .size = ScreenshotPolicy::pixelSize(frames[i].size()),
            .origin = pixelArea(screens[i]).topLeft(),
        });
    }
    return grabs;
}

void ScreenGrab::scaleForTheModel(QList<ScreenGrab>& grabs)
{
    for (ScreenGrab& grab : grabs) {
        // The copy is needed even where the size already fits: the picture may borrow pixels that
        // hold only until the next look at the screen, and encoding reads them later on other
        // threads.
        if (grab.size)
            grab.picture = grab.picture.size() == *grab.size
                ? grab.picture.copy()
                : grab.picture.scaled(*grab.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

QList<const HiddenWindow*> ScreenGrab::stillShown(const QList<HiddenWindow>& windows, const QList<ScreenGrab>& grabs)
{
    // These pointers lead into `windows`, which must outlive them unchanged.
    QList<const HiddenWindow*> shown;
    for (const HiddenWindow& window : windows) {
        if (std::any_of(grabs.begin(), grabs.end(), [&window](const ScreenGrab& grab) {
                return grab.size && HiddenWindowTraces::shows(window, grab.picture, grab.origin);
            }))
            shown.append(&window);
    }
    return shown;
}

qsizetype ScreenGrab::paintOver(const QList<const HiddenWindow*>& windows, QList<ScreenGrab>& grabs)
{
    qsizetype painted = 0;
    for (const HiddenWindow* window : windows) {
        for (ScreenGrab& grab : grabs) {
            if (grab.size)
                painted += HiddenWindowTraces::paintOver(*window, grab.picture, grab.origin);
        }
    }
    return painted;
}

QCoro::Task<QList<DisplayCapture>> ScreenGrab::encoded(QList<ScreenGrab> grabs)
{
    // Every screen is encoded at once, each on a thread of Qt's pool.
    QList<QFuture<QByteArray>> encodings;
    // A screen without a size gets an empty future, which keeps both lists in step by index; the
    // loop below skips it before waiting on it.
    for (const ScreenGrab& grab : grabs)
        encodings.append(grab.size ? QtConcurrent::run(jpegOf, grab.picture) : QFuture<QByteArray>());
    QList<DisplayCapture> captures;
    const int count = int(grabs.size());
    for (int i = 0; i < count; ++i) {
        const ScreenGrab& grab = grabs[i];
        if (!grab.size)
            continue;
        // Waiting in list order keeps the captures in that order, whichever encoding finishes
        // first.
        QFuture<QByteArray> encoding = encodings[i];
        const QByteArray jpeg = co_await encoding;
        if (jpeg.isEmpty())
            continue;
        // The label counts skipped screens too: if the second of three fails, the others are still
        // numbered 1 and 3 of 3.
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
