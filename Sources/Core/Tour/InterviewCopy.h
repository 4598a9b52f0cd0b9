#pragma once

#include <QString>
#include <QStringList>

// The interview's fixed lines as they stand.
namespace velkin::InterviewCopy {

// Said and shown when the interview starts; the last two lines are the
// first question.
inline QStringList opening()
{
    return { QStringLiteral("So, I'm Velkin!"),
        QStringLiteral("I'm here to help you make your first business, launch that side project, or just help out "
                       "with your job."),
        QStringLiteral("I'm totally just curious, I have four quick questions."),
        QStringLiteral("What are you working on these days?"), QStringLiteral("What's your story?") };
}
inline QString typePlaceholder() { return QStringLiteral("Or type here"); }
inline QString missed() { return QStringLiteral("Sorry, I missed that. Try again?"); }
inline QString skipped() { return QStringLiteral("No problem, let's skip ahead."); }
inline QString giveUp() { return QStringLiteral("Let's skip this part and keep going."); }
inline QString fallbackClosing() { return QStringLiteral("Got it, thanks for sharing."); }

} // namespace velkin::InterviewCopy
