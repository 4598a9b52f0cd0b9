#pragma once

#include "Core/Annotations/UserStroke.h"
#include "Core/Coordinates/DisplayCapture.h"

#include <QList>

namespace velkin {

// Draws the user's circle-to-ask strokes into the screenshots, so that the
// model sees what "this" refers to.
class StrokeCompositing {
public:
    virtual ~StrokeCompositing() = default;

    // The captures, each with the strokes of its display drawn into its
    // screenshot.
    virtual QList<DisplayCapture> composite(const QList<UserStroke>& strokes,
        const QList<DisplayCapture>& captures) = 0;
};

} // namespace velkin
