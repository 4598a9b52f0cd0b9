#include "Core/Walkthrough/WalkthroughVerifyPromptBuilder.h"

namespace velkin::WalkthroughVerifyPromptBuilder {

namespace {

constexpr QStringView prompt =
    u"you are checking progress in a step-by-step walkthrough on the user's computer. you get fresh screenshot(s) taken right after the user clicked, the goal, the step list with the current step marked, and where they clicked. images are labeled with their pixel dimensions; coordinates use that space, origin top-left.\n"
    u"\n"
    u"decide whether the current step is now complete based on what the screen shows (a menu opened, a dialog appeared, a value changed). reply with at most one short spoken sentence (lowercase, casual, only if the user needs a nudge or a heads-up), then tags on their own lines:\n"
    u"[VERIFY:done] if the current step is complete, otherwise [VERIFY:not_done]\n"
    u"[VERIFY:manual] instead, when the user clicked the right thing but the step still needs work that isn't a click (typing an email or password, signing in on another device, waiting for a code). your sentence then tells them what to do and to say continue when they're done, for example \"type your email, then say continue.\"\n"
    u"[STEP:n:x,y:label:instruction] to give fresh coordinates for the NEXT step (when done) or the current step (when not done) as it appears in the new screenshot. always include this when you can see the target. add :screenN if it is not on the primary focus screen.\n"
    u"if the goal is already fully achieved, reply [VERIFY:done] for the current step.\n"
    u"never explain the tags. never repeat the full step list.";

QString marker(int number, int current)
{
    if (number < current)
        return QStringLiteral("[done]");
    return number == current ? QStringLiteral("[current]") : QStringLiteral("[pending]");
}

// Whole pixels, the fraction cut off toward zero.
QString pixel(double coordinate)
{
    return QString::number(qint64(coordinate));
}

} // namespace

QString systemPrompt()
{
    return prompt.toString();
}

QString userMessage(const QString& goal, const QList<WalkthroughStep>& steps, int currentStepNumber,
    const std::optional<WalkthroughClick>& click, const QStringList& earlierDone)
{
    QStringList lines { QStringLiteral("goal: ") + goal, QStringLiteral("steps:") };
    for (const QString& done : earlierDone)
        lines.append(QStringLiteral("[done] earlier: ") + done);
    for (const WalkthroughStep& step : steps) {
        lines.append(marker(step.number, currentStepNumber) + u' ' + QString::number(step.number)
            + QStringLiteral(". ") + step.instruction);
    }
    if (click) {
        lines.append(QStringLiteral("the user just clicked at ") + pixel(click->point.x()) + u','
            + pixel(click->point.y()) + QStringLiteral(" on screen ") + QString::number(click->screenIndex) + u'.');
    } else {
        lines.append(QStringLiteral("the user has not clicked yet; locate the current step's target in the screenshot."));
    }
    return lines.join(u'\n');
}

} // namespace velkin::WalkthroughVerifyPromptBuilder
