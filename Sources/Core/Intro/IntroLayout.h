#pragma once

#include <QString>

// Positions on the intro card's later steps, in points from its top-left
// corner (the card is 440 wide there).
namespace velkin::IntroLayout {

inline constexpr double cardWidth = 440;
inline constexpr double middleX = cardWidth / 2;
// The least room between the card's sides and what a step shows; the style
// step's tiles, its widest row, keep about as much.
inline constexpr double contentInset = 24;
// A survey chip: its icon and label between its two insets, and the room
// between chips and between their rows.
inline constexpr double chipLeadingInset = 13.5;
inline constexpr double chipTrailingInset = 14.5;
inline constexpr double chipIconSize = 17;
inline constexpr double chipIconGap = 8;
inline constexpr double chipLabelSize = 13;
inline constexpr double chipSpacing = 7;
// The colour dots' row and the newborn companion's centre.
inline constexpr double dotsY = 256;
inline constexpr double buddyY = 232;
inline constexpr double dotSpacing = 56;

// The centre of a palette colour's dot; a colour not in the palette counts
// as the second.
double dotX(const QString& hex);

} // namespace velkin::IntroLayout
