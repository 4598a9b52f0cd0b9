#include "Core/Tour/TourKeycaps.h"

namespace velkin::TourKeycaps {

namespace {
// Caps above this size take the tall layout, glyph over label.
constexpr double smallCap = 60;
constexpr double defaultLabelSize = 11;
} // namespace

KeycapFace face(Modifier modifier)
{
    // The word is the key's name on a PC keyboard (the stored names stay).
    switch (modifier) {
    case Modifier::Control:
        return { QStringLiteral("\u2303"), spokenWord(modifier) };
    case Modifier::Option:
        return { QStringLiteral("\u2325"), spokenWord(modifier) };
    case Modifier::Shift:
        return { QStringLiteral("\u21E7"), spokenWord(modifier) };
    case Modifier::Command:
        return { QStringLiteral("\u2325"), spokenWord(modifier) };
    case Modifier::Function:
        return { QStringLiteral("\u2756"), spokenWord(modifier) };
    }
    Q_UNREACHABLE();
}

KeycapLayout layout(double size, std::optional<double> radius, std::optional<double> glyphSize,
    std::optional<double> labelSize)
{
    KeycapLayout result;
    result.radius = radius.value_or(size * 13 / 84);
    result.glyphSize = glyphSize.value_or(size * 24 / 84);
    result.labelSize = labelSize.value_or(defaultLabelSize);
    if (size > smallCap) {
        result.glyphCentreY = size * 29 / 84;
        result.labelCentreY = size * 60 / 84;
    } else if (labelSize) {
        result.glyphCentreY = size * 13.5 / 44;
        result.labelCentreY = size * 32 / 44;
    } else {
        result.glyphCentreY = size / 2;
    }
    return result;
}

Modifier textModeKey(const ShortcutBinding& binding)
{
    return binding.tapKey().value_or(Modifier::Control);
}

} // namespace velkin::TourKeycaps
