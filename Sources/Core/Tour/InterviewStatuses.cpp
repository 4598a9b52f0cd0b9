/*
 * Maps an interview status to the pill's text and icon and to the input it takes. The status holds
 * a variant, and the functions pick a result by the alternative it currently contains, with no
 * state of their own. Text and icon are chosen separately, so two statuses can share one and
 * differ in the other.
 */
#include "Core/Tour/InterviewStatuses.h"

#include "Core/Input/ShortcutHints.h"
#include "Core/Support/Overloaded.h"

namespace velkin::InterviewStatuses {

using S = InterviewStatus;

// Each alternative is named and there is no catch-all, so a new status without a text here fails
// to compile. WrappingUp and Done read the same; the icon tells them apart, dots for the first and
// a check for the second.
QString label(const InterviewStatus& status, const ShortcutBinding& talk)
{
    return std::visit(Overloaded {
                          [](const S::GettingReady&) { return QStringLiteral("Velkin is getting ready..."); },
                          [](const S::Speaking&) { return QStringLiteral("Velkin is speaking..."); },
                          [&talk](const S::AnswerPrompt&) { return ShortcutHints::interviewAnswer(talk); },
                          [](const S::Listening& listening) {
                              return listening.byClick ? QStringLiteral("Listening... click to send")
                                                       : QStringLiteral("Listening... release to send");
                          },
                          [](const S::Thinking&) { return QStringLiteral("Thinking..."); },
                          [](const S::WrappingUp&) { return QStringLiteral("Got it..."); },
                          [](const S::Done&) { return QStringLiteral("Got it..."); },
                      },
        status.value);
}

Icon icon(const InterviewStatus& status)
{
    return std::visit(Overloaded {
                          [](const S::Speaking&) { return Icon::Bars; },
                          [](const S::Listening&) { return Icon::Bars; },
                          [](const S::AnswerPrompt&) { return Icon::Mic; },
                          [](const S::Done&) { return Icon::Check; },
                          [](const auto&) { return Icon::Dots; },
                      },
        status.value);
}

bool acceptsAnswer(const InterviewStatus& status)
{
    return std::holds_alternative<S::AnswerPrompt>(status.value);
}

bool respondsToClick(const InterviewStatus& status)
{
    // Listening is settled here by how it began: a click started it, so a click sends it, whereas
    // held keys send on release and a click does nothing.
    if (const auto* listening = std::get_if<S::Listening>(&status.value))
        return listening->byClick;
    return acceptsAnswer(status);
}

} // namespace velkin::InterviewStatuses
