#pragma once

#include "Core/Notch/NotchPillMotion.h"
#include "Core/Notch/NotchPillStyle.h"

#include <QDateTime>
#include <QSizeF>

#include <optional>

namespace velkin {

// The status pill's last change, as the notch state keeps it: the style now
// shown (none once the pill has gone), the one before, how it moved and
// when.
struct NotchPillChange {
    std::optional<NotchPillStyle> style;
    std::optional<NotchPillStyle> previousStyle;
    NotchPillMotion motion = NotchPillMotion::None;
    QDateTime changedAt;
    // The microphone or speech level; the ticks follow it.
    double audioLevel = 0;

    bool operator==(const NotchPillChange&) const = default;

    // The style drawn: the previous one while the pill closes.
    const std::optional<NotchPillStyle>& shownStyle() const
    {
        return motion == NotchPillMotion::Close ? previousStyle : style;
    }
};

// The black silhouette at one moment, in points: the body's width (the ears
// add 2 x NotchShapes::ear), its height, the opacity of the whole pill and
// the width of the content layer.
struct NotchPillShape {
    double width = 0;
    double height = 0;
    double opacity = 1;
    double contentWidth = 0;

    bool operator==(const NotchPillShape&) const = default;
};

// The status pill over time: every frame is a function of the change, the
// seconds since it and the pill frame of the screen (W x H), so any frame
// can be drawn directly. A pill grows out of the resting mark's 60 x 8
// capsule and closes back into it. A time before the change draws the start
// of the motion.
namespace NotchPillCurve {

inline constexpr QSizeF restingCapsule { 60, 8 };
inline constexpr double growSeconds = 0.17;
inline constexpr double changeSeconds = 0.2;
inline constexpr double closeSeconds = 0.15;
// A snapping pill's content fades in over this while its shape is whole.
inline constexpr double snapFadeSeconds = 0.15;
// A closing pill's content, before the pill's own opacity.
inline constexpr double closingContentOpacity = 0.4;
// The standard pill is this much narrower than the screen's pill frame,
// which has room for the longest label.
inline constexpr double frameSpare = 20;
// During a change the new label slides in from this far right.
inline constexpr double labelSlide = 3;
// The pill redraws this often while it moves.
inline constexpr double frameInterval = 1.0 / 30;

// The width of a style's body: W − 20 plus its extra width (none: W − 20).
double baseWidth(const std::optional<NotchPillStyle>& style, double frameWidth);

NotchPillShape shape(const NotchPillChange& change, double elapsed, const QSizeF& frame);

// The content layer's opacity.
double contentOpacity(NotchPillMotion motion, double elapsed);

// How far a change has come: the new label's opacity (the old one's is the
// rest); 1 for every other motion.
double changeProgress(NotchPillMotion motion, double elapsed);

// When the pill stops moving: a still style (no icon) settles 0.4 s after
// its change, one frame later than that the last frame is drawn; an animated
// icon, or a closing pill, never settles (none).
std::optional<QDateTime> settlesAt(const NotchPillChange& change);

} // namespace NotchPillCurve

} // namespace velkin
