/*
 * Holds a fixed table that pairs keyboard-rule key codes with XKB position names and hands it out
 * as a read-only view. The rows follow the keyboard's groups, not ascending codes: F1 is 122 and
 * F2 is 120, and the last rows go back to 93 and 94. A lookup by code therefore has to scan or
 * build its own index, since a binary search would miss rows. Codes also have gaps, such as 52, so
 * a code is not a row index.
 */
#include "Desktop/VirtualKeyCodes.h"

namespace velkin::VirtualKeyCodes {

namespace {

// The ISO key left of 1 is the US grave key (50); the ISO key right of left
// shift is the section key (10).
constexpr Entry entries[] = {
    { 0, "AC01" }, { 1, "AC02" }, { 2, "AC03" }, { 3, "AC04" }, { 4, "AC06" }, { 5, "AC05" }, { 6, "AB01" },
    { 7, "AB02" }, { 8, "AB03" }, { 9, "AB04" }, { 10, "LSGT" }, { 11, "AB05" }, { 12, "AD01" }, { 13, "AD02" },
    { 14, "AD03" }, { 15, "AD04" }, { 16, "AD06" }, { 17, "AD05" }, { 18, "AE01" }, { 19, "AE02" }, { 20, "AE03" },
    { 21, "AE04" }, { 22, "AE06" }, { 23, "AE05" }, { 24, "AE12" }, { 25, "AE09" }, { 26, "AE07" }, { 27, "AE11" },
    { 28, "AE08" }, { 29, "AE10" }, { 30, "AD12" }, { 31, "AD09" }, { 32, "AD07" }, { 33, "AD11" }, { 34, "AD08" },
    { 35, "AD10" }, { 36, "RTRN" }, { 37, "AC09" }, { 38, "AC07" }, { 39, "AC11" }, { 40, "AC08" }, { 41, "AC10" },
    { 42, "BKSL" }, { 43, "AB08" }, { 44, "AB10" }, { 45, "AB06" }, { 46, "AB07" }, { 47, "AB09" }, { 48, "TAB" },
    { 49, "SPCE" }, { 50, "TLDE" }, { 51, "BKSP" }, { 53, "ESC" },
    // Keypad.
    { 65, "KPDL" }, { 67, "KPMU" }, { 69, "KPAD" }, { 75, "KPDV" }, { 76, "KPEN" }, { 78, "KPSU" }, { 81, "KPEQ" },
    { 82, "KP0" }, { 83, "KP1" }, { 84, "KP2" }, { 85, "KP3" }, { 86, "KP4" }, { 87, "KP5" }, { 88, "KP6" },
    { 89, "KP7" }, { 91, "KP8" }, { 92, "KP9" },
    // Function keys.
    { 122, "FK01" }, { 120, "FK02" }, { 99, "FK03" }, { 118, "FK04" }, { 96, "FK05" }, { 97, "FK06" },
    { 98, "FK07" }, { 100, "FK08" }, { 101, "FK09" }, { 109, "FK10" }, { 103, "FK11" }, { 111, "FK12" },
    { 105, "FK13" }, { 107, "FK14" }, { 113, "FK15" }, { 106, "FK16" }, { 64, "FK17" }, { 79, "FK18" },
    { 80, "FK19" }, { 90, "FK20" },
    // Navigation: Help sits where Insert does.
    { 114, "INS" }, { 115, "HOME" }, { 116, "PGUP" }, { 117, "DELE" }, { 119, "END" }, { 121, "PGDN" },
    { 123, "LEFT" }, { 124, "RGHT" }, { 125, "DOWN" }, { 126, "UP" },
    // Japanese keyboards.
    { 93, "AE13" }, { 94, "AB11" },
};

} // namespace

// The view stays valid for the whole run, because the array and the literals its names point to
// have static storage.
std::span<const Entry> table()
{
    // The span takes its length from the array, so a new row needs no count changed elsewhere.
    return entries;
}

} // namespace velkin::VirtualKeyCodes
