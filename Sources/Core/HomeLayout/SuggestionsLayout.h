#pragma once

#include <QPointF>
#include <QSizeF>

// The suggestions page of the home window and the suggestions row of its
// sidebar, in points from their top-left corners, y down.
namespace velkin::SuggestionsLayout {

inline constexpr QPointF titleAt { 40, 25 };
inline constexpr double titleHeight = 24;
inline constexpr double titleSize = 19;
inline constexpr QPointF statusAt { 40, 47 };
inline constexpr double statusHeight = 18;
inline constexpr double statusSize = 13;
inline constexpr QPointF pagerAt { 48, 92.5 };
inline constexpr double pagerSpacing = 10;
inline constexpr QSizeF pagerButton { 29, 21 };
inline constexpr double pagerGlyphSize = 10;

// The card in view, and its neighbours one stride to either side, shrunk
// about their edge that faces it and faded.
inline constexpr QPointF cardAt { 49, 202 };
inline constexpr QSizeF cardSize { 594, 261 };
inline constexpr double cardStride = 622;
inline constexpr double neighbourScale = 0.72;
inline constexpr double neighbourOpacity = 0.4;
inline constexpr double blockTop = 93;
inline constexpr double blockHeight = 168;
inline constexpr double blockRadius = 16;
inline constexpr double blockPadding = 17;
inline constexpr double blockTopPadding = 12;
inline constexpr double nameSize = 12;
inline constexpr double cardTitleSize = 16;
inline constexpr double cardBodySize = 13.5;
inline constexpr double titleGap = 4;
inline constexpr double bodyGap = 8;
inline constexpr double pawDrop = 0.13;
inline constexpr double revisingBodyOpacity = 0.5;
inline constexpr QPointF mascotAt { -3, 17 };
inline constexpr double mascotWidth = 178;

inline constexpr double chipHeight = 24;
inline constexpr double chipPadding = 9;
inline constexpr double chipTextSize = 12;
inline constexpr double chipIconSize = 16;
// Between a chip's icon and its name.
inline constexpr double chipSpacing = 6;

inline constexpr QPointF answersAt { 49, 478 };
inline constexpr double questionHeight = 20;
inline constexpr double answersGap = 17;
inline constexpr double noWidth = 82;
inline constexpr double adjustWidth = 109;
inline constexpr double yesWidth = 125;
inline constexpr double leaveWidth = 78;
inline constexpr double sendWidth = 70;
inline constexpr QSizeF fieldSize { 360, 39 };
inline constexpr double fieldInset = 14;
inline constexpr double fieldTextSize = 14;
inline constexpr double errorSize = 12;

inline constexpr double caughtUpMascotWidth = 153;
inline constexpr double caughtUpTitleSize = 17;

// The sidebar row.
inline constexpr QSizeF rowSize { 302, 61 };
inline constexpr QPointF rowBackgroundAt { 14.5, 1.5 };
inline constexpr QSizeF rowBackgroundSize { 268, 58 };
inline constexpr double rowRadius = 10;
inline constexpr QPointF unseenDotAt { 18.5, 27.5 };
inline constexpr double unseenDotSize = 6;
inline constexpr QPointF rowAvatarAt { 31, 8.5 };
inline constexpr double rowAvatarSize = 44;
inline constexpr QPointF rowTextAt { 84, 12 };
inline constexpr double rowTextWidth = 187;
inline constexpr double rowPreviewSize = 13;
inline constexpr double rowGap = 13;

// How long the carousel glides to a new card.
inline constexpr double slideSeconds = 0.25;

} // namespace velkin::SuggestionsLayout
