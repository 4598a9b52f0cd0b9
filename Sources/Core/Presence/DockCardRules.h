#pragma once

#include "Core/Wozzles/FilePileFan.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>

// What the agent card draws that is more than a copy of its record: the
// listening wave's bars, the numbered questions and the fanned file pile.
namespace velkin::DockCardRules {

inline constexpr double cardWidth = 272;
// The transparent room around the card in its window, for its shadow.
inline constexpr double hostMargin = 16;

// The wave's bars: weight x level x 14 + 4 points high, the level clamped to
// 0 to 1 (not a number counts as 0).
inline constexpr int waveBarCount = 5;
std::array<double, waveBarCount> waveBarHeights(double level);

// "1. First question", counting from 1.
QStringList numberedQuestions(const QStringList& questions);

// A pile of at most three file cards, oldest at the left and at the bottom.
inline constexpr QSizeF fileCardSize { 30, 38 };
inline constexpr double fileCardStep = 18;
inline constexpr double pileHeight = 44;
// The size thumbnails are asked for: twice the drawn card.
inline constexpr QSizeF thumbnailSize { 60, 76 };

// The cards of a pile of `count` files (at most three shown), left to right:
// the last one tilts 6 degrees clockwise, a second stands upright, a third
// tilts 6 degrees the other way.
QList<FilePileFan::Card> pile(int count);
// Nothing for an empty pile.
double pileWidth(int count);

} // namespace velkin::DockCardRules
