#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace velkin {

// One laid-out bubble of the interview card, in points with y downwards.
struct BubbleSlot {
    double top = 0;
    double height = 0;
    bool isVisible = false;
    bool hasTail = false;

    bool operator==(const BubbleSlot&) const = default;
};

// Where a bubble of the interview card stands at a moment while the stack
// moves: its top (y downwards) and how visible it is, 0 to 1.
struct BubblePlacement {
    double top = 0;
    double height = 0;
    double opacity = 1;
    bool hasTail = false;

    bool operator==(const BubblePlacement&) const = default;
};

// One circle of the thought bubble's tail, in the tail's own coordinates.
struct TailCircle {
    QPointF centre;
    double diameter = 0;

    bool operator==(const TailCircle&) const = default;
};

// The interviewer's bubbles stacked upwards above the mascot, newest lowest:
// an older bubble shows only while it and every bubble below it stay under
// the cap.
namespace BubbleStack {

inline constexpr double left = 291;
inline constexpr double bottom = 374;
inline constexpr double gap = 6;
// The highest top an older bubble may have.
inline constexpr double cap = 170;
inline constexpr double maximumWidth = 360;
inline constexpr double padding = 11.5;
inline constexpr double oneLineHeight = 30;
inline constexpr double lineStep = 16;
inline constexpr double radius = 13;
inline constexpr QSizeF typingSize { 53, 30 };

const QList<TailCircle>& tailCircles();
double height(int lines);
// Heights oldest first; slots in the same order.
QList<BubbleSlot> layout(const QList<double>& heights);
// The stack at a moment, given each bubble's height and the seconds since it
// was shown, oldest first. Each new bubble pushes the older ones up, sliding
// eased out over `InterviewTiming::bubbleGrow` (they jump with reduced
// motion), and one pushed past the cap fades out over
// `InterviewTiming::bubbleDrop`; a push that lands while an earlier one still
// moves carries on from where that one had got to.
QList<BubblePlacement> placements(const QList<double>& heights, const QList<double>& sinceShown, bool reduceMotion);

} // namespace BubbleStack

} // namespace velkin
