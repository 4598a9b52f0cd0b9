#pragma once

#include <QSizeF>
#include <QString>

// The notch text box over time: it grows out of the notch when it opens and
// folds back into it when it closes. Times are seconds since the phase
// began.
namespace velkin {

// The box at one moment.
struct TextBoxFrame {
    QSizeF size;
    // 0 to 1.
    double opacity = 1;
    // Whether the field and its button are drawn.
    bool showsContent = true;

    bool operator==(const TextBoxFrame&) const = default;
};

namespace TextBoxCurve {

// The box at rest.
inline constexpr QSizeF size { 400, 90 };
// Its panel, with room for the box's shadow.
inline constexpr QSizeF windowSize { 412, 90 };
inline constexpr double openDuration = 0.25;
// The shape holds for the first part, then shrinks and fades.
inline constexpr double closeHold = 0.08;
inline constexpr double closeShrink = 0.09;
inline constexpr double closeDuration = closeHold + closeShrink;
// How long the box redraws after a phase began: a little past each motion,
// so that its last frame is drawn.
inline constexpr double openRedraw = 0.3;
inline constexpr double closeRedraw = 0.22;

// Grows from a sliver to full size; the content shows
// once the box is wide enough. With reduced motion it is whole at once.
TextBoxFrame openFrame(double elapsed, bool reduceMotion);
// The content goes the moment closing begins; the shape holds, then
// shrinks to 240 x 8 while it fades.
TextBoxFrame closeFrame(double elapsed);

} // namespace TextBoxCurve

namespace TextBoxCopy {

QString placeholder();
// What a screen reader calls the box's two buttons.
QString closeName();
QString sendName();
} // namespace TextBoxCopy

} // namespace velkin
