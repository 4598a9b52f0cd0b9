#pragma once

#include "Core/Tour/InterviewPrompt.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The interview's decisions that depend on nothing but what it was given:
// what an answer asks for, whether a press of the talk keys was held long
// enough to be an answer, and when the conversation ends.
namespace velkin::InterviewRules {

enum class Answer {
    // Nothing was heard: the transcription failed or never opened.
    Missing,
    // Heard, but nothing was said.
    Empty,
    Skip,
    // Goes to the model.
    Reply,
};

// The answer as given (spoken or typed), before trimming; none when there
// was no transcript.
Answer classify(const std::optional<QString>& answer);

// A release with no press on record counts as held long enough.
bool isHeldLongEnough(const std::optional<QDateTime>& pressedAt, const QDateTime& releasedAt, double minimumSeconds);

// After a reply was accepted, the `replies`th of the run.
bool wrapsUpAfter(const InterviewReply& reply, int replies);

// After `failures` failures in a row.
bool givesUpAfter(int failures);

} // namespace velkin::InterviewRules
