#pragma once

#include <QtGlobal>

// The virtual key codes that the keyboard rules read: positions on a US
// (ANSI) keyboard, whatever the layout types there. Desktop adapters
// translate their own key codes into these.
namespace velkin::KeyCodes {

inline constexpr quint16 a = 0;
inline constexpr quint16 escape = 53;

} // namespace velkin::KeyCodes
