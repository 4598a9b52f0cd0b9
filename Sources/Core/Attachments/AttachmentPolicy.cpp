#include "Core/Attachments/AttachmentPolicy.h"

#include <QStringList>

#include <algorithm>

namespace velkin::AttachmentPolicy {

namespace {

// U+1F4CE and a space.
QString paperclipPrefix()
{
    return QString::fromUtf8("\xF0\x9F\x93\x8E ");
}

} // namespace

QString pastedImageName()
{
    return QStringLiteral("pasted image");
}

QString overflowNote()
{
    static const QString note = QStringLiteral("only the first %1 images were attached").arg(maximumCount);
    return note;
}

Accepted accept(const QList<ImageAttachment>& added, const QList<ImageAttachment>& existing)
{
    const qsizetype room = std::max<qsizetype>(maximumCount - existing.size(), 0);
    const QList<ImageAttachment> taken = added.mid(0, room);
    Accepted result { .kept = existing + taken };
    if (taken.size() < added.size())
        result.note = overflowNote();
    return result;
}

QSize downscaledSize(QSize size)
{
    const qint64 longer = std::max(size.width(), size.height());
    if (longer <= maximumPixelSide)
        return size;
    // In 64 bits: a side near the int limit times 1568 would overflow.
    return { int(qint64(size.width()) * maximumPixelSide / longer),
             int(qint64(size.height()) * maximumPixelSide / longer) };
}

QString failureNote(const QString& fileName)
{
    return QStringLiteral("couldn't read ") + fileName;
}

QString transcriptText(const QString& question, const QList<ImageAttachment>& attachments)
{
    QStringList lines { question };
    for (const ImageAttachment& attachment : attachments)
        lines.append(paperclipPrefix() + attachment.fileName);
    return lines.join(u'\n');
}

QString questionText(const QString& transcript)
{
    QStringList kept;
    for (const QString& line : transcript.split(u'\n')) {
        if (!line.startsWith(paperclipPrefix()))
            kept.append(line);
    }
    return kept.join(u'\n');
}

bool pasteIsImage(bool hasImageFile, bool hasImageData, bool hasText)
{
    return hasImageFile || (hasImageData && !hasText);
}

} // namespace velkin::AttachmentPolicy
