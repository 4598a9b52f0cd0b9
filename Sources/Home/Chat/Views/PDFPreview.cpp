/*
 * Shows a PDF as a column of pages scrolled by contentY. A new url reloads the document and lays
 * the column out from the page sizes and the item's width; a resize lays it out again. Painting
 * asks the column which pages are in view and draws them from a cache of rendered images.
 */
#include "Home/Chat/Views/PDFPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QWheelEvent>

namespace velkin {

namespace {

// Points scrolled by one notch of a wheel that reports no pixels.
constexpr double wheelStep = 60;

} // namespace

PDFPreview::PDFPreview(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_document(std::make_unique<QPdfDocument>())
{
    setAntialiasing(true);
    // Presses go on to what lies under the item; the wheel is still handled in wheelEvent.
    setAcceptedMouseButtons(Qt::NoButton);
}

// Defined here because unique_ptr needs the complete QPdfDocument to delete it, and the header
// only declares that class.
PDFPreview::~PDFPreview() = default;

void PDFPreview::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    load();
    Q_EMIT urlChanged();
}

void PDFPreview::setBackdrop(const QColor& backdrop)
{
    if (backdrop == m_backdrop)
        return;
    m_backdrop = backdrop;
    update();
    Q_EMIT lookChanged();
}

void PDFPreview::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    update();
    Q_EMIT lookChanged();
}

int PDFPreview::pageCount() const
{
    return m_document->pageCount();
}

void PDFPreview::setContentY(double offset)
{
    // Clamped before the comparison, so an offset that ends up at the present one neither repaints
    // nor emits.
    const double clamped = m_column.clampedOffset(offset, height());
    if (clamped == m_contentY)
        return;
    m_contentY = clamped;
    update();
    Q_EMIT contentYChanged();
}

void PDFPreview::load()
{
    m_document->close();
    // A file that does not read as a PDF leaves the document empty.
    if (m_url.isLocalFile())
        m_document->load(m_url.toLocalFile());
    // The reset goes round setContentY so that the signal waits until the new document is laid out
    // and announced.
    const bool wasScrolled = m_contentY != 0;
    m_contentY = 0;
    layOut();
    Q_EMIT documentChanged();
    if (wasScrolled)
        Q_EMIT contentYChanged();
}

void PDFPreview::layOut()
{
    QList<QSizeF> sizes;
    for (int index = 0; index < m_document->pageCount(); ++index)
        sizes.append(m_document->pagePointSize(index));
    m_column = PageColumn(sizes, width());
    // The keys are page numbers alone, so an image of the former document could pass for a page of
    // the new one if the sizes matched.
    m_pages.clear();
    // The new column may be too short for the present offset, so it is clamped again.
    setContentY(m_contentY);
    update();
}

void PDFPreview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the rendered pages.
    if (newGeometry.size() != oldGeometry.size())
        layOut();
}

void PDFPreview::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units: an angle delta of -120 gives a step of -60 and scrolls down by
    // 60 points.
    const double step = event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * wheelStep
                                                      : double(event->pixelDelta().y());
    const double before = m_contentY;
    setContentY(m_contentY - step);
    // A column already at its end leaves the wheel to what lies under it.
    event->setAccepted(m_contentY != before);
}

// Renders only when the cached image has another size; a page not yet held starts as a null image.
// The reference points into the hash and holds only until the hash next changes.
const QImage& PDFPreview::page(qsizetype index, const QSize& pixels)
{
    QImage& drawn = m_pages[index];
    if (drawn.size() != pixels)
        drawn = m_document->render(int(index), pixels);
    return drawn;
}

void PDFPreview::paint(QPainter* painter)
{
    const QRectF bounds = boundingRect();
    QPainterPath shape;
    // The two rectangles overlap in the upper half, which odd-even filling would leave empty.
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    // Only the bottom corners are round.
    shape.addRect(bounds.adjusted(0, 0, 0, -bounds.height() / 2));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, m_backdrop);
    painter->setClipPath(shape);

    // `last` is one past the final page in view.
    const auto [first, last] = m_column.visible(m_contentY, height());
    for (auto index = m_pages.begin(); index != m_pages.end();)
        index = index.key() < first || index.key() >= last ? m_pages.erase(index) : std::next(index);
    // Pages are drawn at the pixels they cover, so they stay sharp.
    const double scale = painter->deviceTransform().m11();
    for (qsizetype index = first; index < last; ++index) {
        const QRectF frame = m_column.pages()[index].translated(0, -m_contentY);
        if (frame.isEmpty())
            continue;
        painter->fillRect(frame, Qt::white);
        // At a scale of 2, a frame of 300 by 400 points is rendered at 600 by 800 pixels.
        painter->drawImage(frame, page(index, (frame.size() * scale).toSize()));
    }
}

} // namespace velkin
