#pragma once

#include "Core/Attachments/AttachmentLoading.h"

#include <functional>

class QImageReader;
class QMimeData;

namespace velkin {

// Turns an image file the user drops or picks, or an image on the
// clipboard, into an attachment: checked, scaled so that its longer side is
// at most 1568 pixels, flattened onto white and encoded as JPEG at quality
// 0.7. Synchronous; keeps no state.
class ImageAttachmentLoader final : public AttachmentLoading {
public:
    // What is on the clipboard now; nothing when it is empty.
    using Pasteboard = std::function<const QMimeData*()>;

    ImageAttachmentLoader(Pasteboard pasteboard, qint64 maximumFileBytes);

    // The application's clipboard (needs a QGuiApplication).
    static Pasteboard systemClipboard();

    // Fails with exactly one AttachmentError and logs nothing; a file of
    // exactly `maximumFileBytes` is accepted.
    ImageAttachment attachment(const QString& path) override;

    // An image file on the clipboard always counts; image data (PNG, else
    // TIFF) only when there is no text. Every failure gives nothing. Image
    // data larger than `maximumFileBytes` is not decoded: nothing.
    std::optional<ImageAttachment> attachmentFromPasteboard() override;

private:
    ImageAttachment attachmentFrom(QImageReader& reader, const QString& fileName) const;

    Pasteboard m_pasteboard;
    qint64 m_maximumFileBytes;
};

} // namespace velkin
