/*
 * Renders a Qt Quick item into an image without showing a window, and saves images as PNG.
 * render() drives a single frame by hand through a render control: window and view get their
 * sizes, items are polished, then the scene is synced and rendered.
 */
#include "Overlay/OffscreenSnapshot.h"

#include <QBuffer>
#include <QFile>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>

namespace velkin {

QImage OffscreenSnapshot::render(std::unique_ptr<QQuickItem> view, const Frame& frame)
{
    QQuickRenderControl control;
    QQuickWindow window(&control);
    const QSGRendererInterface* renderer = window.rendererInterface();
    // fromPaintDevice() below works with the software renderer alone.
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        throw SnapshotError(QStringLiteral("Pictures need Qt Quick's software renderer: set QT_QUICK_BACKEND to "
                                           "\"software\" before the first window is made."));

    // The window draws straight into the picture, at its pixels per point.
    QImage picture((frame.size * frame.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // At scale 2, a frame of 100 by 50 points has 200 by 100 pixels.
    picture.setDevicePixelRatio(frame.scale);
    picture.fill(Qt::transparent);
    QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&picture);
    target.setDevicePixelRatio(frame.scale);
    window.setRenderTarget(target);
    window.setColor(frame.background);
    window.resize(frame.size.toSize());
    window.contentItem()->setSize(frame.size);

    view->setParentItem(window.contentItem());
    view->setSize(frame.size);
    control.polishItems();
    control.beginFrame();
    control.sync();
    control.render();
    control.endFrame();
    // The view goes while its window still exists; as a parameter it would outlive the local
    // window.
    view.reset();
    if (picture.isNull())
        throw SnapshotError(QStringLiteral("The renderer gave no picture."));
    return picture;
}
void OffscreenSnapshot::writePng(const QImage& picture, const QString& path)
{
    // Encoding in memory first leaves an existing file untouched if it fails.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw SnapshotError(QStringLiteral("The picture for %1 could not be encoded as PNG.").arg(path));
    QFile file(path);
    // write() may only fill a buffer, so flush() is tested too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size() || !file.flush())
        throw SnapshotError(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
}

} // namespace velkin
