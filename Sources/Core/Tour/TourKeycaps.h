#pragma once

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"

#include <QString>

#include <optional>

namespace velkin {

// What a keycap on the tour card prints for one modifier: a glyph and the
// key's word as this system's keyboards name it.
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

    bool operator==(const KeycapLayout&) const = default;
};

namespace TourKeycaps {

KeycapFace face(Modifier modifier);

// Large caps (over 60 points) always print their label; small ones only when
// given a label size. Without a radius or glyph size both follow the cap's
// size (13 and 24 points on an 84-point cap).
KeycapLayout layout(double size, std::optional<double> radius = std::nullopt,
    std::optional<double> glyphSize = std::nullopt, std::optional<double> labelSize = std::nullopt);

// The one key the typing card shows: the key of a double tap, control for
// any other binding.
Modifier textModeKey(const ShortcutBinding& binding);

} // namespace TourKeycaps

} // namespace velkin
