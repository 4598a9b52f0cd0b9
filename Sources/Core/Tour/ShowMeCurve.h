#pragma once

#include "Core/Permissions/PanelCurves.h"

#include <QSizeF>

// The "Show me" panel growing out of the top of the screen, its two lines
// arriving, and its shrinking away; times are seconds since each began.
namespace velkin::ShowMeCurve {

inline constexpr QSizeF panelSize { 460, 134 };
inline constexpr QSizeF startSize { 60, 8 };

// A line sliding into place while it fades in.
struct TextFrame {
    double offset = 0;
    double opacity = 0;

    bool operator==(const TextFrame&) const = default;
};

// Overshoots a little in width before settling; whole at once with reduced
// motion.
QSizeF growSize(double time, bool reduceMotion);
TextFrame titleFrame(double time);
// Arrives just before the title.
TextFrame subtitleFrame(double time);
// Gone at once with reduced motion.
ShrinkFrame shrink(double time, bool reduceMotion);

} // namespace velkin::ShowMeCurve
