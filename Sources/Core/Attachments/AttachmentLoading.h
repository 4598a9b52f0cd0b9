#pragma once

#include "Core/Attachments/ImageAttachment.h"

#include <QString>

#include <optional>

namespace velkin {

// How the notch and the home window load the images attached to a question.
class AttachmentLoading {
public:
    virtual ~AttachmentLoading() = default;

    // The image file at `path`, scaled and encoded within the limits of
    // AttachmentPolicy; throws AttachmentError.
    virtual ImageAttachment attachment(const QString& path) = 0;

    // The image on the clipboard (an image file, or image data named "pasted
    // image"); nothing when there is none that can be loaded.
    virtual std::optional<ImageAttachment> attachmentFromPasteboard() = 0;
};

} // namespace velkin
