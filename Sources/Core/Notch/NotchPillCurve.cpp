/*
 * Computes the pill's size and opacities at one moment from the change and the seconds since it.
 * Nothing is kept between calls, so frames may be skipped or drawn in any order. Each moving case
 * turns the elapsed time into a fraction with its own duration and blends between a start and an
 * end value; `settlesAt` tells when a still pill needs no more of this.
 */
#include "Core/Notch/NotchPillCurve.h"

#include "Core/HomeLayout/Easing.h"

namespace velkin::NotchPillCurve {

namespace {

double between(double from, double to, double fraction)
{
    return from + (to - from) * fraction;
}

} // namespace

double baseWidth(const std::optional<NotchPillStyle>& style, double frameWidth)
{
    // In a frame 360 wide a style without extra width gets 340, and one with 20 extra fills all
    // 360.
    return frameWidth - frameSpare + (style ? style->extraWidth : 0);
}

NotchPillShape shape(const NotchPillChange& change, double elapsed, const QSizeF& frame)
{
    const double base = baseWidth(change.style, frame.width());
    const double previous = baseWidth(change.previousStyle, frame.width());
    switch (change.motion) {
    case NotchPillMotion::None:
    case NotchPillMotion::Snap:
        break;
    case NotchPillMotion::Grow: {
        const double c = Easing::progress(elapsed, growSeconds);
        // Fast at first and slower towards the end: c = 0.5 already gives k = 0.75 and an opacity
        // of 0.9. The content keeps its final width throughout, so only the silhouette grows
        // around it.
        const double k = 1 - (1 - c) * (1 - c);
        return { between(restingCapsule.width(), base, k), between(restingCapsule.height(), frame.height(), k),
            0.6 + 0.4 * k, base };
    }
    case NotchPillMotion::Change: {
        const double width = between(previous, base, Easing::progress(elapsed, changeSeconds));
        return { width, frame.height(), 1, width };
    }
    case NotchPillMotion::Close: {
        const double c = Easing::progress(elapsed, closeSeconds);
        // Starts from the previous style's width, since the current style is normally none by now
        // and would give the standard width instead.
        return { between(previous, restingCapsule.width(), c), between(frame.height(), restingCapsule.height(), c),
            1 - c, previous };
    }
    }
    // A snapping or unmoving pill has its whole shape at once; the fade of a snap is left to
    // `contentOpacity`.
    return { base, frame.height(), 1, base };
}

double contentOpacity(NotchPillMotion motion, double elapsed)
{
    switch (motion) {
    case NotchPillMotion::Close:
        return closingContentOpacity;
    case NotchPillMotion::Snap:
        return Easing::progress(elapsed, snapFadeSeconds);
    case NotchPillMotion::None:
    case NotchPillMotion::Grow:
    case NotchPillMotion::Change:
        break;
    }
    return 1;
}

double changeProgress(NotchPillMotion motion, double elapsed)
{
    return motion == NotchPillMotion::Change ? Easing::progress(elapsed, changeSeconds) : 1;
}

std::optional<QDateTime> settlesAt(const NotchPillChange& change)
{
    if (change.motion == NotchPillMotion::Close || !change.style || !change.style->isStill())
        return std::nullopt;
    return change.changedAt.addMSecs(qint64(NotchPillMotions::settleSeconds * 1000));
}

} // namespace velkin::NotchPillCurve
