/*
 * Decides what an answer means and when the interview stops, as pure functions of their arguments.
 * The caller keeps the press time and the counts of replies and failures, and passes them in.
 */
#include "Core/Tour/InterviewRules.h"

#include "Core/Support/Text.h"
#include "Core/Tour/InterviewSkip.h"
#include "Core/Tour/InterviewTiming.h"

namespace velkin::InterviewRules {

Answer classify(const std::optional<QString>& answer)
{
    if (!answer)
        return Answer::Missing;
    // Trimming comes before both checks, so an answer of spaces is Empty. Fillers alone, such as
    // "um", are a Reply, because the skip matcher refuses a phrase with no words left.
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(*answer);
    if (trimmed.isEmpty())
        return Answer::Empty;
    return InterviewSkip::matches(trimmed) ? Answer::Skip : Answer::Reply;
}

bool isHeldLongEnough(const std::optional<QDateTime>& pressedAt, const QDateTime& releasedAt, double minimumSeconds)
{
    if (!pressedAt)
        return true;
    // Dividing by 1000.0 keeps the fraction, and the limit itself passes: 300 ms meets a minimum
    // of 0.3.
    return double(pressedAt->msecsTo(releasedAt)) / 1000.0 >= minimumSeconds;
}

bool wrapsUpAfter(const InterviewReply& reply, int replies)
{
    return reply.isDone || replies >= InterviewTiming::maximumReplies;
}

bool givesUpAfter(int failures)
{
    // With the limit at 2, the first failure lets the interview go on and the second ends it.
    return failures >= InterviewTiming::maximumFailures;
}

} // namespace velkin::InterviewRules
