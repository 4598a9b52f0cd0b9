#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// Why an image could not be attached. The caller chooses the words the user
// sees (AttachmentPolicy::failureNote); the message is for logs only.
class AttachmentError : public Error {
public:
    enum class Reason {
        // The file is bigger than the loader's byte limit.
        TooLarge,
        // The file cannot be read or opened as an image, or its image cannot
        // be scaled, flattened or encoded.
        Unreadable,
        // The file is readable but holds no image with a positive size.
        NotAnImage,
    };

    explicit AttachmentError(Reason reason);

    Reason reason() const { return m_reason; }

    bool operator==(const AttachmentError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
