/*
 * Gives the "Show me" panel's size, text positions and fading for a time since each movement
 * began. Growing follows keyframes and shrinking an eased formula, but both use the same start and
 * panel sizes, so the ends meet. The functions hold no changing state and can be called for times
 * in any order.
 */
#include "Core/Tour/ShowMeCurve.h"

#include "Core/Motion/Keyframes.h"
#include "Core/Tour/TourTiming.h"

#include <algorithm>
#include <cmath>

namespace velkin::ShowMeCurve {

namespace {

constexpr double textSlide = 10;
constexpr double textDuration = 0.12;
constexpr double subtitleStart = 0.1;
constexpr double titleStart = 0.14;

// The offset runs from -10 to 0 as the opacity rises. The subtitle moves from 0.1 to 0.22 seconds
// and the title from 0.14 to 0.26, both done before the panel settles at 0.3. NaN counts as time
// 0, before either line starts.
TextFrame textFrame(double time, double start)
{
    const double u = std::isnan(time) ? 0 : std::clamp((time - start) / textDuration, 0.0, 1.0);
    const double p = Eases::apply(Ease::EaseOut, u);
    return { -textSlide * (1 - p), p };
}

} // namespace

QSizeF growSize(double time, bool reduceMotion)
{
    if (reduceMotion)
        return panelSize;
    // The width passes its goal, 460.8 against 460, while the height never does; both tables end
    // at 0.3 so the two settle together.
    static const Keyframes widths { { { 0, startSize.width(), Ease::Smooth }, { 0.08, 300, Ease::EaseOut },
        { 0.17, 440, Ease::EaseOut }, { 0.24, 460.8, Ease::EaseOut }, { 0.3, panelSize.width(), Ease::Smooth } } };
    static const Keyframes heights { { { 0, startSize.height(), Ease::Smooth }, { 0.1, 70, Ease::EaseOut },
        { 0.2, 124, Ease::EaseOut }, { 0.3, panelSize.height(), Ease::Smooth } } };
    return { widths.value(time), heights.value(time) };
}

TextFrame titleFrame(double time)
{
    return textFrame(time, titleStart);
}

TextFrame subtitleFrame(double time)
{
    return textFrame(time, subtitleStart);
}

ShrinkFrame shrink(double time, bool reduceMotion)
{
    // The negated comparison sends NaN to the finished frame as well.
    if (reduceMotion || !(time < TourTiming::showMeShrink))
        return {};
    // The size follows the eased `c`, but the third value follows the plain `b`, falling from 1
    // towards 0.35 before the finished frame replaces it. Negative times hold the panel at full
    // size.
    const double b = std::max(time, 0.0) / TourTiming::showMeShrink;
    const double c = Eases::apply(Ease::EaseOut, b);
    return { panelSize.width() - (panelSize.width() - startSize.width()) * c,
        panelSize.height() - (panelSize.height() - startSize.height()) * c, 1 - 0.65 * b };
}

} // namespace velkin::ShowMeCurve
