#pragma once

#include "Core/Attachments/ImageAttachment.h"

#include <QList>
#include <QString>

namespace velkin {

// Where the windows send typed turns. Called on the main thread.
class TurnSubmitting {
public:
    virtual ~TurnSubmitting() = default;

    // Runs a typed turn with the text and the attached images, cancelling a
    // turn in progress first.
    virtual void submitText(const QString& text, const QList<ImageAttachment>& attachments) = 0;

    // Cancels the turn in progress, if any, and sends the companion back.
    virtual void cancelCurrentTurn() = 0;

    // A typed turn without attachments.
    void submitText(const QString& text) { submitText(text, {}); }
};

} // namespace velkin
