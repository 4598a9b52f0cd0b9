#include "Overlay/OffscreenSnapshot.h"

#include <QBuffer>
#include <QFile>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>

#include <cmath>

namespace velkin {

namespace {

// Painted items draw into a texture of their own size; scaled up with the
// picture they would blur, so they are given one of the picture's pixels.
void sharpen(QQuickItem& item, double scale)
{
    if (auto* painted = qobject_cast<QQuickPaintedItem*>(&item)) {
        painted->setTextureSize(QSize(int(std::ceil(item.width() * scale)), int(std::ceil(item.height() * scale))));
        painted->update();
    }
    for (QQuickItem* child : item.childItems())
        sharpen(*child, scale);
}

} // namespace

QImage OffscreenSnapshot::render(std::unique_ptr<QQuickItem> view, const Frame& frame)
{
    QQuickWindow window;
    window.setColor(frame.background);
    window.resize((frame.size * frame.scale).toSize());

    QQuickItem canvas(window.contentItem());
    canvas.setSize(frame.size);
    canvas.setTransformOrigin(QQuickItem::TopLeft);
    canvas.setScale(frame.scale);
    view->setParentItem(&canvas);
    view->setSize(frame.size);

    // The first pass lays the view out; the second draws it sharp.
    window.grabWindow();
    sharpen(canvas, frame.scale);
    QImage picture = window.grabWindow();
    view.reset();
    if (picture.isNull())
        throw SnapshotError(QStringLiteral("The renderer gave no picture."));
    return picture;
}

void OffscreenSnapshot::writePng(const QImage& picture, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw SnapshotError(QStringLiteral("The picture for %1 could not be encoded as PNG.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size() || !file.flush())
        throw SnapshotError(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
}

} // namespace velkin
