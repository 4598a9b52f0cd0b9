#pragma once

#include <QtGlobal>

#include <span>
#include <string_view>

// Where each virtual key code of the keyboard rules sits on a PC keyboard,
// by the position names of XKB key maps ("AC01" is the key right of caps
// lock, A on a US layout). Codes are positions, like the rules' own: on a
// German layout the key at code 6 still types "y". Modifier keys have no
// code: they reach the rules as flag words.
namespace velkin::VirtualKeyCodes {

struct Entry {
    quint16 code;
    std::string_view xkbName;
};

// A key that has no virtual key code; no rule reads it as a known key.
inline constexpr quint16 unknown = 0xFFFF;

std::span<const Entry> table();

} // namespace velkin::VirtualKeyCodes
