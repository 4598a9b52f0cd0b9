#pragma once

#include <QString>

// Positions on the intro card's later steps, in points from its top-left
// corner (the card is 440 wide there).
namespace velkin::IntroLayout {

inline constexpr double cardWidth = 440;
inline constexpr double middleX = cardWidth / 2;
// The colour dots' row and the newborn companion's centre.
inline constexpr double dotsY = 256;
inline constexpr double buddyY = 232;
inline constexpr double dotSpacing = 56;

// The centre of a palette colour's dot; a colour not in the palette counts
// as the second.
double dotX(const QString& hex);

} // namespace velkin::IntroLayout
