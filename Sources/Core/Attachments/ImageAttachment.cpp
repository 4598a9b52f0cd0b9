#include "Core/Attachments/ImageAttachment.h"

namespace velkin {

LabeledImage ImageAttachment::labeledImage() const
{
    return { .jpegData = jpegData, .label = QStringLiteral("attached file: ") + fileName };
}

} // namespace velkin
