#pragma once

#include <QFont>

#include <array>

// The one font family of every picture, installed with the system, so that
// text looks the same on every machine and in every snapshot.
namespace velkin::PinnedFont {

inline constexpr const char16_t* family = u"DejaVu Sans";

// The sans faces of Debian's Noto fonts for the scripts the pinned family
// lacks where fontconfig would fall back to a serif face, tried for a letter
// it has no glyph for (set up as the family's substitutes when the
// application starts). The other scripts' fallbacks are sans already; each
// face named here is one more that Qt tries, and warns about, for every
// script it lacks.
inline constexpr std::array<const char16_t*, 2> scriptFamilies { u"Noto Sans Gujarati", u"Noto Sans Kannada" };

// A font of the pinned family that is `pixels` high in points on a device of
// `logicalDpi` (fractional sizes need the point size).
QFont make(double pixels, QFont::Weight weight, double logicalDpi);

} // namespace velkin::PinnedFont
