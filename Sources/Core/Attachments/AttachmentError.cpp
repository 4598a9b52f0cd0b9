#include "Core/Attachments/AttachmentError.h"

namespace velkin {

namespace {

QString describe(AttachmentError::Reason reason)
{
    switch (reason) {
    case AttachmentError::Reason::TooLarge:
        return QStringLiteral("The file is too large to attach.");
    case AttachmentError::Reason::Unreadable:
        return QStringLiteral("The file could not be read as an image.");
    case AttachmentError::Reason::NotAnImage:
        return QStringLiteral("The file is not an image.");
    }
    return {};
}

} // namespace

AttachmentError::AttachmentError(Reason reason)
    : Error(describe(reason))
    , m_reason(reason)
{
}

} // namespace velkin
