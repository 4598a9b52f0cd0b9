#pragma once

#include <QFont>

#include <array>

// The one font family of every picture, installed with the system, so that
// text looks the same on every machine and in every snapshot.
namespace velkin::PinnedFont {

inline constexpr const char16_t* family = u"DejaVu Sans";

// The sans faces of Debian's Noto fonts for the scripts the pinned family
// lacks, tried in this order for a letter it has no glyph for (set up as the
// family's substitutes when the application starts): left to fontconfig, some
// scripts came out in a serif face.
inline constexpr std::array<const char16_t*, 7> scriptFamilies { u"Noto Sans Devanagari", u"Noto Sans Bengali",
    u"Noto Sans Gujarati", u"Noto Sans Kannada", u"Noto Sans Tamil", u"Noto Sans Telugu", u"Noto Sans Thai" };

// A font of the pinned family that is `pixels` high in points on a device of
// `logicalDpi` (fractional sizes need the point size).
QFont make(double pixels, QFont::Weight weight, double logicalDpi);

} // namespace velkin::PinnedFont
