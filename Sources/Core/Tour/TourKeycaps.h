#pragma once

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"

#include <QString>

#include <optional>

namespace velkin {

// What a keycap on the tour card prints for one modifier: the key's name as
// this system's keyboards print it, and under it, where the keyboard has two
// keys of that name, which of them (empty otherwise).
struct KeycapFace {
    QString glyph;
    QString label;

    bool operator==(const KeycapFace&) const = default;
};

// Where a keycap's glyph and label stand in a cap of `size` points, y down.
struct KeycapLayout {
    double radius = 0;
    double glyphSize = 0;
    double glyphCentreY = 0;
    // None when the cap shows its glyph alone.
    std::optional<double> labelCentreY;
    double labelSize = 0;
    // The widest the glyph may be drawn; a longer one is set smaller.
    double glyphRoom = 0;

    bool operator==(const KeycapLayout&) const = default;
};

namespace TourKeycaps {

KeycapFace face(Modifier modifier);

// A large cap (over 60 points), or a small one given a label size, sets its
// glyph high and prints its label under it, whether or not its key has one:
// caps side by side in a row print their names at one height. Any other cap
// centres its glyph and prints no label. Without a radius or glyph size both
// follow the cap's size (13 and 24 points on an 84-point cap).
KeycapLayout layout(double size, std::optional<double> radius = std::nullopt,
    std::optional<double> glyphSize = std::nullopt, std::optional<double> labelSize = std::nullopt);

// The one key the typing card shows: the key of a double tap, control for
// any other binding.
Modifier textModeKey(const ShortcutBinding& binding);

} // namespace TourKeycaps

} // namespace velkin
