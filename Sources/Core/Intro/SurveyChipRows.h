#pragma once

#include "Core/Intro/AttributionSource.h"

#include <QList>

#include <functional>

// How the survey's chips are set in rows on the card.
namespace velkin::SurveyChipRows {

// The rows as given, each within `room` points, its chips `spacing` apart:
// a row too wide hands its last chips on to the front of the next row (or to
// a new last row), and a chip wider than the room alone has a row of its own.
// Order is kept.
QList<QList<AttributionSource>> fit(const QList<QList<AttributionSource>>& rows,
    const std::function<double(AttributionSource)>& chipWidth, double room, double spacing);

} // namespace velkin::SurveyChipRows
