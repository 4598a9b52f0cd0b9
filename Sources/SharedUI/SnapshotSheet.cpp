/*
 * Makes a view, draws it offscreen and writes the picture as a PNG. With no corner radius the view
 * is moved in by the margin and grabbed straight onto the ground; with one it is grabbed alone on
 * a transparent background and then painted, clipped, onto a picture of the ground. The path joins
 * the written list only after the write has returned.
 */
#include "SharedUI/SnapshotSheet.h"

#include "SharedUI/Colors.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>

#include <cmath>

namespace velkin {

namespace {

constexpr double margin = 24;
constexpr double scale = 2;

QColor ground()
{
    return Colors::fromHexOrBlue(u"#4F4F4F");
}

// The view drawn alone, then laid on the ground inside its rounded corners.
QImage withRoundCorners(std::unique_ptr<QQuickItem> item, const QSizeF& size, double radius)
{
    item->setSize(size);
    const QImage drawn = OffscreenSnapshot::grab(std::move(item),
        SnapshotScene { .size = size.toSize(), .devicePixelRatio = scale, .background = Qt::transparent });
    // Counted in pixels: a 100 × 50 view makes (148 × 98) · 2 = 296 × 196.
    QImage picture((size + QSizeF(2 * margin, 2 * margin)).toSize() * scale, QImage::Format_ARGB32_Premultiplied);
    // Lets the painter below count in points, so the margin and size need no scaling.
    picture.setDevicePixelRatio(scale);
    picture.fill(ground());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(margin, margin), size), radius, radius);
    painter.setClipPath(corners);
    painter.drawImage(QPointF(margin, margin), drawn);
    painter.end();
    return picture;
}

} // namespace

SnapshotSheet::SnapshotSheet(QQmlEngine& engine, QString module, QString folder)
    : m_engine(engine)
    , m_module(std::move(module))
    , m_folder(std::move(folder))
{
}

void SnapshotSheet::write(const QString& name, const QString& view, const QVariantMap& properties, QSizeF size,
    double cornerRadius)
{
    std::unique_ptr<QQuickItem> item = Views::make(m_engine, m_module, view, properties);
    // One side of 0 or less already counts as empty, and then both sides come from the view: 200 ×
    // 0 drops the 200 as well.
    if (size.isEmpty())
        size = QSizeF(std::ceil(item->implicitWidth()), std::ceil(item->implicitHeight()));
    QImage picture;
    if (cornerRadius > 0) {
        picture = withRoundCorners(std::move(item), size, cornerRadius);
    } else {
        item->setPosition({ margin, margin });
        item->setSize(size);
        picture = OffscreenSnapshot::grab(std::move(item),
            SnapshotScene { .size = (size + QSizeF(2 * margin, 2 * margin)).toSize(),
                .devicePixelRatio = scale,
                .background = ground() });
    }
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    OffscreenSnapshot::writePNG(picture, path);
    m_written.append(path);
}

} // namespace velkin
