/*
 * Computes a greeting's frame from its time alone: the companion fades in while the caption is
 * typed, then the caption holds and fades. duration() adds up the same phases as frame(), so a
 * change to one must be made in both.
 */
#include "Core/Overlay/GreetingCurve.h"

#include "Core/Overlay/TypedText.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::GreetingCurve {

namespace {

double fadedAfter(double time, double end)
{
    return time <= end ? 1 : std::max(0.0, 1 - (time - end) / fade);
}

} // namespace

GreetingFrame frame(double time, const QString& text, bool reduceMotion)
{
    // The hold counts from 0 here, as there is no typing to wait for.
    if (reduceMotion)
        return { 1, time < 0 ? QString() : text, fadedAfter(time, hold) };

    const qsizetype count = Text::characterCount(text);
    // Five characters have four gaps between them; an empty text counts as 0 gaps, not -1.
    const double typingEnds = double(std::max<qsizetype>(count - 1, 0)) * characterInterval + captionDelay;
    return {
        .buddyOpacity = time <= 0 ? 0 : std::min(time / buddyFadeIn, 1.0),
        .caption = time < captionDelay ? QString() : TypedText::prefix(text, count, time - captionDelay, characterInterval),
        .captionOpacity = fadedAfter(time, typingEnds + hold),
    };
}

double duration(const QString& text, bool reduceMotion)
{
    if (reduceMotion)
        return hold + fade;
    const qsizetype count = Text::characterCount(text);
    return double(std::max<qsizetype>(count - 1, 0)) * characterInterval + captionDelay + hold + fade;
}

} // namespace velkin::GreetingCurve
