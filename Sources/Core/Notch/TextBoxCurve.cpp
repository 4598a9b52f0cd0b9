/*
 * Computes the text box's frame purely from the elapsed time, so nothing is remembered between
 * calls. Opening reads one keyframe track for the width and one for the height; closing is a
 * straight-line shrink and fade worked out on the spot.
 */
#include "Core/Notch/TextBoxCurve.h"

#include "Core/Motion/Keyframes.h"

#include <algorithm>

namespace velkin {

namespace TextBoxCurve {

namespace {

// The content shows from this moment of the opening.
constexpr double contentDelay = 0.07;
// How far the closing box shrinks.
constexpr QSizeF closedShrink { 160, 82 };

const Keyframes& openingWidth()
{
    // Built on the first call and then reused, since a frame is asked for on every redraw.
    static const Keyframes track { {
        { 0, 60 },
        { 0.017, 120, Ease::Linear },
        { 0.05, 250, Ease::EaseOut },
        { 0.08, 392, Ease::EaseOut },
        { openDuration, size.width(), Ease::Smooth },
    } };
    return track;
}

const Keyframes& openingHeight()
{
    static const Keyframes track { {
        { 0, 8 },
        { 0.017, 20, Ease::Linear },
        { 0.05, 60, Ease::EaseOut },
        { 0.08, 86, Ease::EaseOut },
        { openDuration, size.height(), Ease::Smooth },
    } };
    return track;
}

} // namespace

TextBoxFrame openFrame(double elapsed, bool reduceMotion)
{
    if (reduceMotion)
        return { size, 1, true };
    return { QSizeF(openingWidth().value(elapsed), openingHeight().value(elapsed)), 1, elapsed >= contentDelay };
}

TextBoxFrame closeFrame(double elapsed)
{
    // The content flag holds only for a negative time, so at 0 the content is already gone while
    // the shape stays whole.
    if (elapsed <= closeHold)
        return { size, 1, elapsed < 0 };
    // At 0.125 s p is 0.5, giving 320 x 49 at half opacity; the cap keeps late redraws at the
    // final frame.
    const double p = std::min((elapsed - closeHold) / closeShrink, 1.0);
    return { QSizeF(size.width() - closedShrink.width() * p, size.height() - closedShrink.height() * p), 1 - p,
        false };
}

} // namespace TextBoxCurve

QString TextBoxCopy::placeholder()
{
    return QStringLiteral("ask Velkin...");
}

QString TextBoxCopy::closeName()
{
    return QStringLiteral("Close");
}

QString TextBoxCopy::sendName()
{
    return QStringLiteral("Send");
}

} // namespace velkin
