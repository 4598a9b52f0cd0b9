#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The thumbnail of the local `file`, asked of the shared thumbnail cache
// at `requestSize`, filling the item on corners of `radius` (its shape kept,
// the overflow clipped). It draws nothing until the cache holds the picture
// (`hasImage`), so a view shows its own icon below it until then. It asks
// the cache to render the file while shown, unless `loads` is off (pictures
// drawn still) or the file is gone; a picture already cached still shows.
class FileThumbnailPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(QSizeF requestSize READ requestSize WRITE setRequestSize NOTIFY requestSizeChanged)
    Q_PROPERTY(bool loads READ loads WRITE setLoads NOTIFY loadsChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)

public:
    explicit FileThumbnailPicture(QQuickItem* parent = nullptr);

    const QUrl& file() const { return m_file; }
    void setFile(const QUrl& file);
    const QSizeF& requestSize() const { return m_requestSize; }
    void setRequestSize(const QSizeF& size);
    bool loads() const { return m_loads; }
    void setLoads(bool loads);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool hasImage() const { return !m_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void fileChanged();
    void requestSizeChanged();
    void loadsChanged();
    void radiusChanged();
    void hasImageChanged();

protected:
    void componentComplete() override;

private:
    // Reads the cache again and, when shown, asks it for the picture.
    void refresh();
    void readImage();

    QUrl m_file;
    QString m_path;
    QSizeF m_requestSize;
    bool m_loads = true;
    double m_radius = 0;
    QImage m_image;
};

} // namespace velkin
