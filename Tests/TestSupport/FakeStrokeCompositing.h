#pragma once

#include "Core/Contracts/StrokeCompositing.h"

namespace velkin {

// Keeps the strokes it was given and hands the captures back unchanged.
class FakeStrokeCompositing final : public StrokeCompositing {
public:
    QList<QList<UserStroke>> strokes;

    QList<DisplayCapture> composite(const QList<UserStroke>& given, const QList<DisplayCapture>& captures) override
    {
        strokes.append(given);
        return captures;
    }
};

} // namespace velkin
