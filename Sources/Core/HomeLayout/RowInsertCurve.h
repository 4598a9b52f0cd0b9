#pragma once

// A new chat row slides in from 3 points above its place, from 30 % opacity.
// Times are seconds since the row appeared.
namespace velkin::RowInsertCurve {

double opacity(double elapsed, bool reduceMotion);
// Points; negative is above the row's place.
double offsetY(double elapsed, bool reduceMotion);

} // namespace velkin::RowInsertCurve
