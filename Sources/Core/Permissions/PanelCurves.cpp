/*
 * Gives the panel's sizes, offsets and opacities as pure functions of elapsed seconds. Growing and
 * shrinking follow tables of linear keyframes, while the page push and the demonstration hand
 * share one clamped ease.
 */
#include "Core/Permissions/PanelCurves.h"

#include "Core/Motion/Keyframes.h"
#include "Core/Permissions/PermissionTiming.h"

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

double easeOutCubic(double progress)
{
    return Eases::apply(Ease::EaseOut, std::clamp(progress, 0.0, 1.0));
}

using Keys = std::initializer_list<std::pair<double, double>>;

// Linear from `start` at 0 through each of `keys`.
Keyframes track(double start, Keys keys)
{
    Keyframes frames;
    frames.keys.append({ 0, start, Ease::Linear });
    for (const auto& [time, value] : keys)
        frames.keys.append({ time, value, Ease::Linear });
    return frames;
}

} // namespace

QSizeF PanelCurves::growSize(double time, const QSizeF& start, bool reduceMotion)
{
    if (reduceMotion)
        return panelSize;
    // The width peaks at 420.5 and the height at 203 before both settle on `panelSize`; the last
    // keys must match it, or the panel would differ from its reduced-motion size.
    const Keys widths { { 0.05, 240 }, { 0.1, 305 }, { 0.15, 358 }, { 0.233, 406 }, { 0.3, 418 }, { 0.35, 420.5 },
        { 0.4, 420 } };
    const Keys heights { { 0.05, 50 }, { 0.1, 105 }, { 0.15, 150 }, { 0.233, 190 }, { 0.3, 200 }, { 0.35, 203 },
        { 0.4, 202 } };
    return { track(start.width(), widths).value(time), track(start.height(), heights).value(time) };
}

double PanelCurves::growContentOpacity(double time, bool reduceMotion)
{
    if (reduceMotion)
        return 1;
    if (time < 0.1)
        return 0;
    // Appears at 0.7 rather than from 0, and is full at 0.2 s.
    return std::min(1.0, 0.7 + 3 * (time - 0.1));
}

PushFrame PanelCurves::push(double time)
{
    const double eased = time <= 0 ? 0 : easeOutCubic(time / PermissionTiming::push);
    // The pages stay exactly `pushDistance` apart: at an eased 0.5 they sit at -145 and 145, with
    // the button at 0.75.
    return { -pushDistance * eased, 1 - eased, pushDistance * (1 - eased), 0.5 + 0.5 * eased };
}

ShrinkFrame PanelCurves::shrink(double time, bool reduceMotion)
{
    if (reduceMotion || time >= PermissionTiming::closeShrink)
        return {};
    // The table can be static since it starts from a fixed 415, unlike the grow, whose start is
    // passed in.
    static const Keyframes widths = track(415,
        { { 0.033, 340 }, { 0.083, 278 }, { 0.117, 224 }, { 0.167, 145 }, { 0.233, 55 }, { 0.25, 0 } });
    const double width = widths.value(time);
    return { width, width * (panelSize.height() / panelSize.width()), 0.7 - 2 * std::max(time, 0.0) };
}

double PanelCurves::demoHand(double time)
{
    // Once the travel time is over the ease is clamped at 1, so the hand rests there until the
    // remainder wraps to 0.
    const double within = std::fmod(time, PermissionTiming::demoHandLoop);
    return within <= 0 ? 0 : easeOutCubic(within / PermissionTiming::demoHandTravel);
}

} // namespace velkin
