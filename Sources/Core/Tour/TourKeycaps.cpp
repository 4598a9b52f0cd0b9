#include "Core/Tour/TourKeycaps.h"

namespace velkin::TourKeycaps {

namespace {
// Caps above this size take the tall layout, glyph over label.
constexpr double smallCap = 60;
constexpr double defaultLabelSize = 11;
// The share of the cap's width its glyph, a key's name, may take.
constexpr double glyphRoomShare = 0.8;
} // namespace

KeycapFace face(Modifier modifier)
{
    // The name a PC keyboard prints on the key; the keyboard has two Alt
    // keys, so those caps say which one (the stored names stay).
    switch (modifier) {
    case Modifier::Control:
        return { QStringLiteral("Ctrl"), {} };
    case Modifier::Option:
        return { QStringLiteral("Alt"), QStringLiteral("left") };
    case Modifier::Shift:
        return { QStringLiteral("Shift"), {} };
    case Modifier::Command:
        return { QStringLiteral("Alt"), QStringLiteral("right") };
    case Modifier::Function:
        return { QStringLiteral("Super"), {} };
    }
    Q_UNREACHABLE();
}

KeycapLayout layout(
    double size, std::optional<double> radius, std::optional<double> glyphSize, std::optional<double> labelSize)
{
    KeycapLayout result;
    result.radius = radius.value_or(size * 13 / 84);
    result.glyphSize = glyphSize.value_or(size * 24 / 84);
    result.labelSize = labelSize.value_or(defaultLabelSize);
    result.glyphRoom = size * glyphRoomShare;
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
