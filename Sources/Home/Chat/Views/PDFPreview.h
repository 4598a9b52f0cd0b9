#pragma once

#include "Core/HomeLayout/PageColumn.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QPdfDocument;

namespace velkin {

// A PDF drawn as one scrolling column of pages fitted to the item's width,
// on `backdrop`, its bottom corners rounded by `cornerRadius`. The document
// is read again only when `url` names another file; a file that is not a
// readable PDF shows the backdrop alone. Pages are drawn when they come into
// view and forgotten once they leave it.
class PDFPreview : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QColor backdrop READ backdrop WRITE setBackdrop NOTIFY lookChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentChanged)
    // How far the column is scrolled, in points.
    Q_PROPERTY(double contentY READ contentY WRITE setContentY NOTIFY contentYChanged)

public:
    explicit PDFPreview(QQuickItem* parent = nullptr);
    ~PDFPreview() override;

    const QUrl& url() const { return m_url; }
    void setUrl(const QUrl& url);
    const QColor& backdrop() const { return m_backdrop; }
    void setBackdrop(const QColor& backdrop);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    int pageCount() const;
    double contentY() const { return m_contentY; }
    void setContentY(double offset);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void urlChanged();
    void lookChanged();
    // A document was read (or failed to be) for a new `url`.
    void documentChanged();
    void contentYChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void load();
    void layOut();
    const QImage& page(qsizetype index, const QSize& pixels);

    std::unique_ptr<QPdfDocument> m_document;
    QUrl m_url;
    QColor m_backdrop = Qt::black;
    double m_cornerRadius = 0;
    double m_contentY = 0;
    PageColumn m_column;
    // The pages drawn for the view, at the size they were drawn for.
    QHash<qsizetype, QImage> m_pages;
};

} // namespace velkin
