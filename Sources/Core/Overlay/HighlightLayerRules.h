#pragma once

#include "Core/Annotations/HighlightTrail.h"
#include "Core/Overlay/ClickRing.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QtGlobal>

#include <optional>

namespace velkin {

// A stretch of the user's trail drawn with one strength: consecutive
// segments on one display whose fade is in the same tenth.
struct HighlightRun {
    QList<QPointF> points;
    // 0.1 to 1.0, in tenths.
    double strength = 0;

    bool operator==(const HighlightRun&) const = default;
};

// What the highlight layer of one display draws at a moment: the fading
// trail, the ring around the pointer and the flash of a click.
namespace HighlightLayerRules {

// The ring flashed at a click.
inline constexpr double clickRingDiameter = 40;
inline constexpr double clickRingSeconds = 0.1;
// The pointer ring fades in over this long when a highlight starts.
inline constexpr double pointerRingFadeIn = 0.1;

// The runs to stroke on `displayID`, in order; a pair of samples on two
// displays breaks the trail and is drawn on neither.
QList<HighlightRun> runs(const QList<HighlightSample>& samples, quint32 displayID, const QDateTime& now);

// 1 until the highlight ends, then down to 0 over the release time.
double releaseFade(const std::optional<QDateTime>& endedAt, const QDateTime& now);

// The pointer ring's opacity on `displayID`, or nothing when it is not drawn.
std::optional<double> pointerRingOpacity(bool isHighlighting, const std::optional<QDateTime>& startedAt,
                                         const std::optional<QDateTime>& endedAt,
                                         std::optional<quint32> cursorDisplayID, quint32 displayID,
                                         const QDateTime& now);

// The click ring's opacity on `displayID`, or nothing when it is not drawn.
std::optional<double> clickRingOpacity(const std::optional<ClickRing>& ring, quint32 displayID, const QDateTime& now);

// Whether anything on the layer can still move; the layer needs no frames
// otherwise.
bool isAnimating(bool isHighlighting, const std::optional<QDateTime>& endedAt, const std::optional<ClickRing>& ring);

} // namespace HighlightLayerRules

} // namespace velkin
