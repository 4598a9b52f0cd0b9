/*
 * Caches rendered thumbnails in memory under a key of path, modification time and size. `load`
 * renders on a small thread pool and hands the result to `store`, which evicts the oldest entries
 * and emits `changed`; `image` only looks up what is there and gives a null image otherwise.
 */
#include "SharedUI/FileThumbnail.h"

#include "SharedUI/ThumbnailRenderer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace velkin {

namespace {

// Seconds since 1970 of the first day of year 1.
constexpr double distantPast = -62135596800.0;

} // namespace

FileThumbnail::FileThumbnail(Renderer renderer, int limit, QObject* parent)
    : QObject(parent)
    , m_renderer(std::move(renderer))
    , m_limit(std::max(1, limit))
{
    m_pool.setMaxThreadCount(2);
}

// The pool's destructor waits for renders under way; their results are
// dropped with the cache.
FileThumbnail::~FileThumbnail() = default;

FileThumbnail& FileThumbnail::shared()
{
    // The application owns the instance and deletes it; the `QPointer` then turns null instead of
    // dangling.
    static QPointer<FileThumbnail> instance;
    if (!instance)
        instance = new FileThumbnail(&ThumbnailRenderer::render, defaultLimit, QCoreApplication::instance());
    return *instance;
}

QString FileThumbnail::key(const QString& path, const QSizeF& size)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return key(path, modified.isValid() ? std::optional(modified) : std::nullopt, size);
}

QString FileThumbnail::key(const QString& path, const std::optional<QDateTime>& modified, const QSizeF& size)
{
    // An edited file gets a new key, so its old image is no longer found and stays only until
    // evicted. Sizes are cut to whole points: 64.9 by 48 ends in "64x48".
    const double seconds = modified ? double(modified->toMSecsSinceEpoch()) / 1000 : distantPast;
    return path + u'|' + QString::number(seconds, 'g', QLocale::FloatingPointShortest) + u'|'
        + QString::number(std::trunc(size.width())) + u'x' + QString::number(std::trunc(size.height()));
}

QImage FileThumbnail::image(const QString& path, const QSizeF& size) const
{
    return m_images.value(key(path, size));
}

void FileThumbnail::load(const QString& path, const QSizeF& size)
{
    const QString entry = key(path, size);
    if (m_images.contains(entry) || m_pending.contains(entry))
        return;
    m_pending.insert(entry);
    const QSize pixels(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)));
    // Passing `this` as context runs the continuation on this object's thread, so the cache and
    // the pending set need no lock.
    QtConcurrent::run(&m_pool, m_renderer, path, pixels).then(this, [this, entry](const QImage& image) {
        m_pending.remove(entry);
        // A failed render is not remembered, so a later `load` tries again.
        if (!image.isNull())
            store(image, entry);
    });
}

void FileThumbnail::store(const QImage& image, const QString& key)
{
    // Storing a known key again keeps its place in the order, which is by first storing, not by
    // last use.
    if (!m_images.contains(key))
        m_order.append(key);
    m_images.insert(key, image);
    while (m_order.size() > m_limit)
        m_images.remove(m_order.takeFirst());
    Q_EMIT changed();
}

} // namespace velkin
