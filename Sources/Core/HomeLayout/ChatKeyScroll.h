#pragma once

#include <optional>

// Where the keys move a chat's messages: Up and Down a line, Page Up and
// Page Down a page less a line (the line read at the edge stays in sight),
// Control with Home or End to the first or the last of them. Places are the
// list's scroll offsets, from `top` (its first row at the top edge) to
// `bottom` (its last row at the bottom edge).
namespace velkin::ChatKeyScroll {

// How far Up and Down move: about a line of a message.
inline constexpr double lineStep = 40;

// The place `key` (a Qt::Key) moves the list to from `at`, within its ends,
// for a view `pageHeight` high; none for a key that does not scroll.
std::optional<double> target(int key, bool control, double at, double top, double bottom, double pageHeight);

} // namespace velkin::ChatKeyScroll
