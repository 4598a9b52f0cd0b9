#pragma once

#include "Core/Annotations/Annotation.h"
#include "Core/Coordinates/DisplayCapture.h"
#include "Core/Conversation/ResponseTag.h"

#include <QList>
#include <QSizeF>

#include <optional>

// Turns drawing requests given in screenshot pixels (the DRAW tags of a
// reply, the target of a walkthrough step) into annotations in the overlay
// points of the display the screenshot shows, in the companion's colour.
namespace velkin::AnnotationBuilder {

// The ring drawn around a step's target.
inline const QSizeF stepTargetSize(60, 40);

// One annotation per DRAW tag that could be placed, in tag order; other tags
// are ignored. A tag cannot be placed without captures, or on a capture whose
// sizes are degenerate (see CoordinateMapper::isUsable).
QList<Annotation> annotations(const QList<ResponseTag>& tags, const QList<DisplayCapture>& captures);

// A ring of `stepTargetSize` centred on the target pixel, which may reach
// past the display's edge; nothing when the capture's sizes are degenerate.
std::optional<Annotation> targetAnnotation(int screenshotX, int screenshotY, std::optional<QString> label,
                                           const DisplayCapture& capture);

} // namespace velkin::AnnotationBuilder
