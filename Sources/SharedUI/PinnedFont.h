#pragma once

#include <QFont>

// The one font family of every picture, installed with the system, so that
// text looks the same on every machine and in every snapshot.
namespace velkin::PinnedFont {

inline constexpr const char16_t* family = u"DejaVu Sans";

// A font of the pinned family that is `pixels` high in points on a device of
// `logicalDpi` (fractional sizes need the point size).
QFont make(double pixels, QFont::Weight weight, double logicalDpi);

} // namespace velkin::PinnedFont
