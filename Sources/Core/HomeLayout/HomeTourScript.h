#pragma once

#include "Core/Input/ShortcutBinding.h"

#include <QRectF>
#include <QString>

// The companion's walk through the home window: its lines, its pauses and
// paddings, and where its outlines go.
namespace velkin::HomeTourScript {

// The first beat, at the chat list.
QString lineOne();
// In place of `lineOne` when agents were sent off during the intro video.
QString lineOneWithIntroWozzles();
// The second beat, at the talk pill ("this" is the pill). It says "hold"
// whatever the kind of binding.
QString lineTwo(const ShortcutBinding& talk);
// Before the starter agents appear: made from the user's own notes, or not.
QString startersLine();
QString startersLineWithoutNotes();
QString closingLine();
// Captions while the tour runs, for a send and for a shortcut press.
QString refusedSend();
QString refusedShortcut();

// Seconds.
inline constexpr double startDelay = 1;
inline constexpr double flight = 0.5;
inline constexpr double beatGap = 0.5;
// At the end, while the closing line begins, before the tour finishes.
inline constexpr double closeIntoLine = 1.5;
// From inserting a starter agent's row to outlining it.
inline constexpr double insertToOutline = 0.7;
inline constexpr double boxToOpen = 0.3;
inline constexpr double lastInsertToClear = 0.25;

// Points around a rectangular outline, a circled target and an avatar.
inline constexpr double rectanglePadding = 6;
inline constexpr double circlePadding = 10;
inline constexpr double avatarPadding = 6;

// How long a line stays when speech is muted: 0.35 s per word (words split
// at spaces only), never under 2 s.
double fallbackDuration(const QString& line);

// A target in screen coordinates (y up), grown by `padding`, in the overlay
// coordinates of its screen (origin at the screen's top-left, y down).
QRectF overlayRect(const QRectF& screenRect, double padding, const QRectF& screenFrame);

} // namespace velkin::HomeTourScript
