#pragma once

#include <QPointF>

// Where the texts beside the companion go, from the companion's centre
// `position` (overlay-local points, y down).
namespace velkin::BuddyLayout {

inline constexpr double labelMaxWidth = 220;
inline constexpr double bubbleMaxWidth = 340;
// Texts from outside (a reply's label, an agent's message) are cut to this
// many lines, so a long one cannot run off the display.
inline constexpr int bubbleMaxLines = 12;

// The glowing pills the texts sit on: the type size of their words and the
// padding around them. Type sizes are whole pixels: a caption's 12.5 points
// round up.
struct PillText {
    int textSize;
    double horizontalPadding;
    double verticalPadding;
    double radius;
};
inline constexpr PillText bubblePill { 11, 8, 4, 6 };
inline constexpr PillText captionPill { 13, 8, 3.5, 6 };
inline constexpr PillText greetingPill { 12, 7, 3.5, 7 };

// Centre of the label after a flight to a point.
QPointF labelCentre(QPointF position);
// Centre of the text bubble: a bubble of the full width starts at the
// companion's x.
QPointF textBubbleCentre(QPointF position);
// Top-left corner of an agent's bubble: right of the companion, or left of
// it when it would not fit, kept inside the window.
QPointF agentBubbleOrigin(QPointF position, double windowWidth);
// Top-left corners of the captions; the word-by-word caption drifts up and
// to the right as it fades (`drift` 0 to 1).
QPointF greetingOrigin(QPointF position);
QPointF captionOrigin(QPointF position, double drift);
QPointF quipOrigin(QPointF position);
// A caption `width` wide placed at `origin` beside the companion at
// `position`, kept on its window `windowWidth` wide as the agent's bubble
// is: mirrored to the companion's left where it would run past the right
// edge, then kept 8 points inside the window. Unchanged while the window's
// width is not known (0).
QPointF keptInWindow(QPointF origin, QPointF position, double width, double windowWidth);

} // namespace velkin::BuddyLayout
