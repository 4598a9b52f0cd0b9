#include "SharedUI/ThumbnailRenderer.h"

#include "Core/Attachments/AttachmentPolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPdfDocument>

#include <algorithm>
#include <limits>

namespace velkin::ThumbnailRenderer {

namespace {

// No side of a thumbnail is longer than this, whatever the file's shape.
constexpr double longestSide = 2048;

// `own` scaled with its shape kept to fill `pixels`, at most `ceiling` times
// `own` and with no side longer than the longest allowed.
QSize filling(const QSizeF& own, const QSize& pixels, double ceiling)
{
    double factor = std::max(pixels.width() / own.width(), pixels.height() / own.height());
    factor = std::min({ factor, ceiling, longestSide / std::max(own.width(), own.height()) });
    return QSize(int(own.width() * factor), int(own.height() * factor)).expandedTo(QSize(1, 1));
}

QImage image(QFile& file, const QSize& pixels)
{
    QImageReader reader(&file);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // Decoding straight to the size asked for keeps a large photo's decode
    // small where the format allows; Qt's allocation limit bounds the rest.
    reader.setScaledSize(filling(QSizeF(size), pixels, 1));
    reader.setAutoTransform(true);
    return reader.read();
}

QImage firstPage(const QString& path, const QSize& pixels)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1)
        return {};
    const QSizeF page = document.pagePointSize(0);
    if (page.width() <= 0 || page.height() <= 0)
        return {};
    // A page draws sharp at any size, so it may grow past its point size.
    const QSize size = filling(page, pixels, std::numeric_limits<double>::infinity());
    return document.render(0, size);
}

} // namespace

QImage render(const QString& path, const QSize& pixels)
{
    const QFileInfo info(path);
    if (pixels.isEmpty() || !info.isFile() || info.size() > AttachmentPolicy::maximumFileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.peek(5) == "%PDF-") {
        file.close();
        return firstPage(path, pixels);
    }
    return image(file, pixels);
}

} // namespace velkin::ThumbnailRenderer
