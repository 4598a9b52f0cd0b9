/*
 * Records submitted turns in order and counts cancellations, without running anything, so that a
 * test can compare what was sent.
 */
#pragma once

#include "Core/Contracts/TurnSubmitting.h"

#include <QList>

namespace velkin {

class FakeTurnSubmitting final : public TurnSubmitting {
public:
    struct Submission {
        QString text;
        QList<ImageAttachment> attachments;
        // Two submissions are equal when both text and attachments match.
        bool operator==(const Submission&) const = default;
    };

    QList<Submission> submissions;
    int cancels = 0;

    using TurnSubmitting::submitText;

    void submitText(const QString& text, const QList<ImageAttachment>& attachments) override
    {
        submissions.append({ text, attachments });
    }

    void cancelCurrentTurn() override { ++cancels; }
};

} // namespace velkin
