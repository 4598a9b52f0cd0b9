#pragma once

#include "Core/Contracts/StrokeCompositing.h"

#include <QColor>

namespace velkin {

// Draws the strokes the user traced while circling something into the
// screenshots of their displays, in an opaque orange line, so that the model
// sees what was circled. Keeps no state; safe on any thread.
class StrokeCompositor final : public StrokeCompositing {
public:
    static QColor strokeColor() { return QColor::fromRgbF(1.0f, 0.478f, 0.102f); }
    // In pixels of the screenshot.
    static constexpr double strokeWidthPixels = 6;

    // Strokes of fewer than two points are not drawn. A capture without a
    // stroke to draw, or whose picture cannot be redrawn, is passed on as it
    // came; otherwise only its JPEG bytes change.
    QList<DisplayCapture> composite(const QList<UserStroke>& strokes, const QList<DisplayCapture>& captures) override;
};

} // namespace velkin
