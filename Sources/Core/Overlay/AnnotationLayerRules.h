#pragma once

#include "Core/Annotations/Annotation.h"
#include "Core/Annotations/OutlinePath.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QUuid>

#include <optional>

// How the annotation layer of one display draws the outlines: each traces
// itself in from its trace start, its caption fading in, in the style of its
// ink.
namespace velkin::AnnotationLayerRules {

inline constexpr double traceSeconds = 0.4;
inline constexpr double captionFadeIn = 0.08;
// The layer keeps redrawing this long after the newest trace began.
inline constexpr double redrawSeconds = traceSeconds + 0.05;
// The seed of an outline that has none.
inline constexpr quint64 fallbackSeed = 1;
// The caption pill.
inline constexpr double captionHeight = 23;
inline constexpr double captionCharacterWidth = 6.2;
inline constexpr double captionPadding = 10;

// How an ink is stroked; the colour itself (the companion's, or white) is
// the view's business.
struct InkStyle {
    double lineWidth = 0;
    double glowOpacity = 0;
    double glowRadius = 0;

    bool operator==(const InkStyle&) const = default;
};

InkStyle style(AnnotationInk ink);

// From 0 to 1, `elapsed` seconds after the trace began; an outline without a
// trace start is complete (pass infinity).
double traceProgress(double elapsed);
double captionOpacity(double elapsed);

// Seconds from the trace start to `now`; infinity without a start.
double elapsed(const std::optional<QDateTime>& traceStart, const QDateTime& now);

// Until when the layer redraws: shortly after the newest trace start of any
// display; nothing when no outline has a trace start.
std::optional<QDateTime> redrawUntil(const QHash<QUuid, QDateTime>& traceStarts);

// The size a caption is placed by: a width per character, since the pill
// itself is only measured once it is drawn.
QSizeF captionSizeEstimate(const QString& caption);

// The first `fraction` (0 to 1) of the outline's whole length, taking the
// polylines in order, each from its first point.
QList<OutlinePath::Polyline> trimmed(const QList<OutlinePath::Polyline>& polylines, double fraction);

} // namespace velkin::AnnotationLayerRules
