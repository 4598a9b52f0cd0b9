#pragma once

#include <QtGlobal>

// Modifier flag words as the desktop hands them to the keyboard rules, for
// the tests of those rules and of what feeds them.
namespace velkin::FlagWords {

inline constexpr quint64 none = 0;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000;
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 command = 0x100000;
inline constexpr quint64 function = 0x800000;
// Read by no rule.
inline constexpr quint64 capsLock = 0x10000;

} // namespace velkin::FlagWords
