#pragma once

#include "Core/Attachments/ImageAttachment.h"

#include <QList>
#include <QString>

namespace velkin {

// What the user typed and attached in the composer and has not sent yet.
struct ComposerDraft {
    // Exactly as typed.
    QString text;
    // In the order added.
    QList<ImageAttachment> attachments;

    bool operator==(const ComposerDraft&) const = default;
};

} // namespace velkin
