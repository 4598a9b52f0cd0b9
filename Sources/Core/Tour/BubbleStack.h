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

} // namespace BubbleStack

} // namespace velkin
