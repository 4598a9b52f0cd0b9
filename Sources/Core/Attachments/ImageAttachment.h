#pragma once

#include "Core/Attachments/LabeledImage.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUuid>

namespace velkin {

// One image attached to a typed question, ready for the model.
struct ImageAttachment {
    QUuid id;
    // The file's name, or "pasted image" for an image pasted without a file.
    QString fileName;
    QByteArray jpegData;
    // Of the encoded image, in pixels.
    QSize pixelSize;

    // The image as the model sees it: "attached file: " and the file name.
    LabeledImage labeledImage() const;

    bool operator==(const ImageAttachment&) const = default;
};

} // namespace velkin
