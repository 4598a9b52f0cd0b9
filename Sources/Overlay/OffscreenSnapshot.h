#pragma once

#include "Core/Support/Error.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class QQuickItem;

namespace velkin {

// Why a picture could not be made or written; the message says which.
class SnapshotError : public Error {
public:
    using Error::Error;
};

// Renders a view offscreen into a picture, the way the screen would show it,
// and writes pictures as PNG files.
class OffscreenSnapshot {
public:
    // `size` in points; the picture has `scale` pixels per point. The view
    // fills the picture, over the background colour.
    struct Frame {
        QSizeF size;
        double scale = 2;
        QColor background;
    };

    // Draws the view's current frame. Throws SnapshotError when the renderer
    // gives no picture.
    static QImage render(std::unique_ptr<QQuickItem> view, const Frame& frame);

    // Throws SnapshotError when the file cannot be written.
    static void writePng(const QImage& picture, const QString& path);
};

} // namespace velkin
