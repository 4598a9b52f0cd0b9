/*
 * Turns an image file or clipboard content into a JPEG attachment. Both routes end in the same
 * decoding step, which scales, turns upright, flattens and encodes; they differ in where the bytes
 * come from and how errors surface. A path reports its failure by throwing, while the clipboard
 * route turns the same error into an empty result.
 */
#include "Capture/ImageAttachmentLoader.h"

#include "Capture/JpegEncoding.h"
#include "Core/Attachments/AttachmentError.h"
#include "Core/Attachments/AttachmentPolicy.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>

namespace velkin {

namespace {

[[noreturn]] void fail(AttachmentError::Reason reason)
{
    throw AttachmentError(reason);
}

// The first local file on the clipboard whose content, read from the file
// system, is an image.
std::optional<QString> imageFile(const QMimeData& data)
{
    // The type comes from the file's content as well as its name, and the first match wins; remote
    // addresses and folders are passed over.
    const QMimeDatabase types;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile() && types.mimeTypeForFile(path).name().startsWith(u"image/"))
            return path;
    }
    return std::nullopt;
}

QByteArray imageData(const QMimeData& data)
{
    // PNG is tried first, so TIFF is read only when no PNG is offered.
    for (const QString& type : { QStringLiteral("image/png"), QStringLiteral("image/tiff") }) {
        if (data.hasFormat(type))
            return data.data(type);
    }
    return {};
}

} // namespace

ImageAttachmentLoader::ImageAttachmentLoader(Pasteboard pasteboard, qint64 maximumFileBytes)
    : m_pasteboard(std::move(pasteboard))
    , m_maximumFileBytes(maximumFileBytes)
{
}

ImageAttachmentLoader::Pasteboard ImageAttachmentLoader::systemClipboard()
{
    return [] { return QGuiApplication::clipboard()->mimeData(); };
}

ImageAttachment ImageAttachmentLoader::attachment(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        fail(AttachmentError::Reason::Unreadable);
    if (info.size() > m_maximumFileBytes)
        fail(AttachmentError::Reason::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(AttachmentError::Reason::Unreadable);
    // The reader pulls from the open file as it decodes, so the file has to stay alive until the
    // attachment is made.
    QImageReader reader(&file);
    return attachmentFrom(reader, info.fileName());
}

std::optional<ImageAttachment> ImageAttachmentLoader::attachmentFromPasteboard()
{
    const QMimeData* data = m_pasteboard ? m_pasteboard() : nullptr;
    if (!data)
        return std::nullopt;
    const auto file = imageFile(*data);
    // A file takes precedence: with one present, the image data is not even fetched, and the size
    // limit is applied when the file is loaded.
    QByteArray bytes = file ? QByteArray() : imageData(*data);
    if (!AttachmentPolicy::pasteIsImage(file.has_value(), !bytes.isEmpty(), data->hasText()))
        return std::nullopt;
    // Pasted data obeys the files' byte limit before anything decodes it.
    if (bytes.size() > m_maximumFileBytes)
        return std::nullopt;
    try {
        if (file)
            return attachment(*file);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return attachmentFrom(reader, AttachmentPolicy::pastedImageName());
    } catch (const AttachmentError&) {
        return std::nullopt;
    }
}

ImageAttachment ImageAttachmentLoader::attachmentFrom(QImageReader& reader, const QString& fileName) const
{
    if (!reader.canRead())
        fail(AttachmentError::Reason::NotAnImage);
    // Asked for before decoding, because the scaled size must be set before the read. A format
    // that cannot report its size is turned down here.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        fail(AttachmentError::Reason::NotAnImage);

    // Decoding straight to the target size keeps large photos within Qt's
    // allocation limit; an image too large to decode at all is unreadable.
    reader.setScaledSize(AttachmentPolicy::downscaledSize(size));
    // Applies the orientation stored in the image, after scaling. A 4000 × 3000 photo is scaled to
    // 1568 × 1176 and, if marked as a quarter turn, comes out as 1176 × 1568.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        fail(AttachmentError::Reason::Unreadable);

    // Transparent areas become white.
    QImage flattened(image.size(), QImage::Format_RGB32);
    // An image whose memory cannot be allocated is null, and painting on it would do nothing.
    if (flattened.isNull())
        fail(AttachmentError::Reason::Unreadable);
    flattened.fill(Qt::white);
    {
        // The inner scope ends the painter before the encoder reads the image.
        QPainter painter(&flattened);
        painter.drawImage(0, 0, image);
    }

    const QByteArray jpeg = JpegEncoding::encode(flattened, AttachmentPolicy::jpegQuality);
    if (jpeg.isEmpty())
        fail(AttachmentError::Reason::Unreadable);

    // The size is taken from the flattened image, not from the reader, because scaling and turning
    // may both have changed it.
    return { .id = QUuid::createUuid(), .fileName = fileName, .jpegData = jpeg, .pixelSize = flattened.size() };
}

} // namespace velkin
