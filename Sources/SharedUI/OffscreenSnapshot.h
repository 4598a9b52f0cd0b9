#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QQuickItem;

namespace velkin {

// The window a snapshot is taken in: its size in points, its device pixel
// ratio and what lies behind the view.
struct SnapshotScene {
    QSize size;
    double devicePixelRatio = 2;
    QColor background = Qt::transparent;
};

// Pictures of views, drawn offscreen by Qt Quick's software renderer, so that
// they look as on screen without a GPU. Needs the software scene graph
// (QT_QUICK_BACKEND=software or QQuickWindow::setGraphicsApi) chosen before
// the first window. Failures throw SnapshotError.
namespace OffscreenSnapshot {

// The item (a view made with Views::make) as its geometry places it in the
// scene; the item is destroyed with the scene.
QImage grab(std::unique_ptr<QQuickItem> item, const SnapshotScene& scene);

// Makes the folder that a snapshot set writes into, with its parents.
void makeFolder(const QString& folder);

// Writes the image as a PNG file, replacing the file whole or not at all. An
// image that is null or cannot be encoded fails as "Could not render " and
// the file's name without ".png".
void writePNG(const QImage& image, const QString& path);

} // namespace OffscreenSnapshot

} // namespace velkin
