#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace velkin {

// The one cache of file thumbnails for the whole application: the agent
// card's file pile, the job view's file cards and the quick peek's pile ask
// it for a file at their own size. Images live in memory only, at most
// `limit` of them; the first stored goes first, whatever was read since.
// Everything but the rendering runs on the main thread; rendering runs on
// the cache's own two threads and is never waited for.
class FileThumbnail final : public QObject {
    Q_OBJECT

public:
    // Draws the file at `path` into an image of about `pixels` (keeping the
    // file's shape, filling at least that size); a null image when it
    // cannot. Called off the main thread.
    using Renderer = std::function<QImage(const QString& path, const QSize& pixels)>;

    static constexpr int defaultLimit = 200;
    // Thumbnails are drawn at twice the size they are asked for.
    static constexpr double scale = 2;

    explicit FileThumbnail(Renderer renderer, int limit = defaultLimit, QObject* parent = nullptr);
    ~FileThumbnail() override;

    // The application's cache, made on first use with the real renderer and
    // owned by the application object.
    static FileThumbnail& shared();

    // The key of a file at a size: its path, its modification time in
    // seconds since 1970 (the distant past when it cannot be read) and the
    // size in whole points, so that a changed file and another size are
    // other entries.
    static QString key(const QString& path, const QSizeF& size);
    static QString key(const QString& path, const std::optional<QDateTime>& modified, const QSizeF& size);

    // The cached picture of the file at that size; a null image when there
    // is none yet. Never starts work; `changed` tells when to ask again.
    QImage image(const QString& path, const QSizeF& size) const;

    // Makes sure the picture of the file at that size is in the cache: the
    // file is rendered unless its key is cached or already on its way. A
    // file that cannot be rendered stores nothing and reports nothing; its
    // viewers keep their own fallback.
    void load(const QString& path, const QSizeF& size);

    int count() const { return int(m_order.size()); }

Q_SIGNALS:
    // After every stored and every dropped image.
    void changed();

private:
    void store(const QImage& image, const QString& key);

    Renderer m_renderer;
    int m_limit;
    QHash<QString, QImage> m_images;
    QList<QString> m_order;
    QSet<QString> m_pending;
    QThreadPool m_pool;
};

} // namespace velkin
