#include "Capture/ScreenCaptureService.h"

#include "Capture/JpegEncoding.h"
#include "Capture/ScreenCaptureError.h"
#include "Core/Attachments/ScreenshotPolicy.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/OwnWindowsHidden.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace velkin {

namespace {

// One screen as it was grabbed, before encoding.
struct Grab {
    quint32 displayID = 0;
    QRectF frame;
    bool isCursorScreen = false;
    // Nothing for a screen without area, which is left out.
    std::optional<QSize> size;
    QImage picture;
};

// Every screen at one moment, in the order the model sees them. Nothing
// here waits, so the screen list cannot change under it.
QList<Grab> grabScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        throw ScreenCaptureError::noDisplay();
    const QRectF primaryFrame = DesktopScreens::primaryFrame();
    const QPointF pointer = CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), primaryFrame);
    QList<QRectF> frames;
    for (const QScreen* screen : screens)
        frames.append(CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primaryFrame));

    QList<Grab> grabs;
    for (const qsizetype i : ScreenshotPolicy::cursorFirst(frames, pointer)) {
        QScreen* screen = screens[i];
        Grab grab {
            .displayID = DisplayIdentifier::fromName(screen->name()),
            .frame = frames[i],
            .isCursorScreen = ScreenshotPolicy::holdsPointer(frames[i], pointer),
            .size = ScreenshotPolicy::pixelSize(frames[i].size()),
        };
        if (grab.size) {
            // The cursor is never part of a grab on this desktop.
            grab.picture = screen->grabWindow(0).toImage();
            if (grab.picture.isNull())
                throw ScreenCaptureError::screenFailed(screen->name());
        }
        grabs.append(std::move(grab));
    }
    return grabs;
}

QByteArray scaledJpeg(const QImage& picture, QSize size)
{
    return JpegEncoding::encode(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        ScreenshotPolicy::jpegQuality);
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
    // Copied before the first wait: the service may go while a capture runs.
    Sleeper& sleeper = m_dependencies.sleeper;
    const std::chrono::milliseconds settle = m_config.settle;

    QList<Grab> grabs;
    {
        const OwnWindowsHidden hidden;
        if (hidden.hidesAny())
            co_await sleeper.sleep(settle);
        grabs = grabScreens();
    }

    QList<DisplayCapture> captures;
    const int count = int(grabs.size());
    for (int i = 0; i < count; ++i) {
        const Grab& grab = grabs[i];
        if (!grab.size)
            continue;
        QFuture<QByteArray> encoding = QtConcurrent::run(scaledJpeg, grab.picture, *grab.size);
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
