#pragma once

#include "Core/Attachments/ImageAttachment.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The limits every attachment obeys, and the chat text of a question with
// attachments.
namespace velkin::AttachmentPolicy {

inline constexpr int maximumCount = 4;
inline constexpr qint64 maximumFileBytes = 41943040; // 40 MiB
inline constexpr int maximumPixelSide = 1568;
inline constexpr double jpegQuality = 0.7;

// "pasted image"
QString pastedImageName();

// "only the first 4 images were attached"
QString overflowNote();

struct Accepted {
    QList<ImageAttachment> kept;
    std::optional<QString> note;

    bool operator==(const Accepted&) const = default;
};

// The existing attachments followed by as many new ones as still fit, with
// the overflow note when some did not.
Accepted accept(const QList<ImageAttachment>& added, const QList<ImageAttachment>& existing);

// Scaled so that the longer side is at most 1568, keeping the aspect ratio
// and rounding each side down; never enlarged.
QSize downscaledSize(QSize size);

// "couldn't read " and the file name.
QString failureNote(const QString& fileName);

// The question, then one line per attachment: the paperclip, a space and the
// file name.
QString transcriptText(const QString& question, const QList<ImageAttachment>& attachments);

// The question read back from such text.
QString questionText(const QString& transcript);

// An image file always counts as an image paste; image data only without text.
bool pasteIsImage(bool hasImageFile, bool hasImageData, bool hasText);

} // namespace velkin::AttachmentPolicy
