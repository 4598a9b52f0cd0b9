/*
 * Keeps one item's picture in step with the shared thumbnail cache. Changes of file, size or
 * loading go through refresh, which reads the cache first and requests a render only if that
 * leaves no picture. The finished render comes back through the cache's changed signal to
 * readImage, which reads and repaints but requests nothing.
 */
#include "SharedUI/FileThumbnailPicture.h"

#include "SharedUI/AspectFill.h"
#include "SharedUI/FileThumbnail.h"

#include <QFileInfo>

namespace velkin {

FileThumbnailPicture::FileThumbnailPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&FileThumbnail::shared(), &FileThumbnail::changed, this, &FileThumbnailPicture::readImage);
}

void FileThumbnailPicture::setFile(const QUrl& file)
{
    if (m_file == file)
        return;
    m_file = file;
    m_path = file.isLocalFile() ? file.toLocalFile() : QString();
    Q_EMIT fileChanged();
    refresh();
}

void FileThumbnailPicture::setRequestSize(const QSizeF& size)
{
    if (m_requestSize == size)
        return;
    m_requestSize = size;
    Q_EMIT requestSizeChanged();
    refresh();
}

void FileThumbnailPicture::setLoads(bool loads)
{
    if (m_loads == loads)
        return;
    m_loads = loads;
    Q_EMIT loadsChanged();
    refresh();
}

void FileThumbnailPicture::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void FileThumbnailPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    refresh();
}

void FileThumbnailPicture::refresh()
{
    // QML sets the initial properties one by one, so a half-set file and size would request the
    // wrong picture; componentComplete makes the first real call.
    if (!isComponentComplete())
        return;
    readImage();
    if (m_loads && m_image.isNull() && !m_path.isEmpty() && !m_requestSize.isEmpty() && QFileInfo::exists(m_path))
        FileThumbnail::shared().load(m_path, m_requestSize);
}

void FileThumbnailPicture::readImage()
{
    const QImage image = m_path.isEmpty() || m_requestSize.isEmpty()
        ? QImage()
        : FileThumbnail::shared().image(m_path, m_requestSize);
    // The signal tells of other files' images too, so an unchanged picture must not repaint. Null
    // images share the key 0, so null after null also stops here.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    const bool had = hasImage();
    m_image = image;
    update();
    if (had != hasImage())
        Q_EMIT hasImageChanged();
}

void FileThumbnailPicture::paint(QPainter* painter)
{
    if (!m_image.isNull())
        AspectFill::draw(*painter, m_image, QRectF(0, 0, width(), height()), m_radius);
}

} // namespace velkin
