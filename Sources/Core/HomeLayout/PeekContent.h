#pragma once

#include "Core/Chats/Chat.h"
#include "Core/HomeLayout/PeekRow.h"
#include "Core/Wozzles/FilePileFan.h"
#include "Core/Wozzles/WozzleFile.h"

#include <QList>

#include <functional>
#include <optional>

// What the quick peek under the notch shows, and how tall it is, in points.
namespace velkin::PeekContent {

inline constexpr double width = 340;
inline constexpr double rowHeight = 44;
inline constexpr double footerHeight = 36;
// The tallest panel, notch included.
inline constexpr double maximumHeight = 460;
// Between the notch and the first row, and under the footer.
inline constexpr double topGap = 6;
inline constexpr double bottomGap = 8;

// The newest files of an agent's chat row, fanned out as a pile of small
// cards, oldest at the left and bottom, newest at the right and on top.
inline constexpr int pileLimit = FilePileFan::limit;
inline constexpr double fileCardWidth = 22;
inline constexpr double fileCardHeight = 28;
inline constexpr double fileCardStep = 12;
inline constexpr double pileHeight = 34;
// The size a card asks the thumbnail cache for.
inline constexpr double thumbnailWidth = 44;
inline constexpr double thumbnailHeight = 56;
// A card under the pointer stands upright and grows by this, easing out
// over `cardHoverSeconds` as the pointer comes and goes.
inline constexpr double hoveredCardScale = 1.25;
inline constexpr double cardHoverSeconds = 0.12;
// The apps row shows this many icons and counts the rest.
inline constexpr int appsShown = 8;

using PileCard = FilePileFan::Card;

// The suggestions row when asked for, then the pinned chats and the agents in
// list order (archived chats and unpinned plain chats never show), then the
// apps row, always last.
QList<PeekRow> rows(const QList<Chat>& chats, bool showsSuggestions);

double height(int rowCount, double notchHeight);

// The cards of a pile of `count` files (at most three), oldest first: the
// last card always tilts 8 degrees right, a second one stands upright and a
// third tilts 8 degrees left.
QList<PileCard> pile(int count);
// Nothing for an empty pile.
double pileWidth(int count);
// How many apps are not shown; none when all are.
std::optional<int> appsOverflow(int appCount);
// How far a card of the pile stands up and grows (0 at rest in the fan, 1
// upright and grown) `elapsed` seconds after the pointer came or went, from
// where it was then (`from`) towards `hovered`.
double cardLift(double from, bool hovered, double elapsed);

// The files of the agent's finished runs, newest run first and each run's
// files from its last to its first, each path once, only files that `exists`
// accepts, at most `limit` of them (a limit below 1 returns every file).
QList<WozzleFile> newestFiles(const Chat& chat, int limit, const std::function<bool(const WozzleFile&)>& exists);

} // namespace velkin::PeekContent
