#pragma once

#include <QStringView>
#include <QtGlobal>

namespace velkin {

// An opaque sRGB colour, components from 0 to 1. Every window names its
// colours as hex text; this is the one reader of that text.
struct RGBColor {
    // The companion's default blue, also the colour of text that cannot be read.
    static constexpr quint32 fallbackRGB = 0x3380FF;

    double red = 0;
    double green = 0;
    double blue = 0;

    // Bits 16-23 red, 8-15 green, 0-7 blue; higher bits are ignored.
    static RGBColor fromRGB(quint32 rgb);

    // Number signs are removed from both ends; the rest must be an unsigned
    // 32-bit number in base 16 (either case, an optional "+", a "-" only for
    // zero, no "0x", no spaces). Three digits are a number, not a short form,
    // and an alpha byte in front of six digits is ignored. Anything else, or
    // nothing, gives the fallback blue.
    static RGBColor fromHexOrBlue(QStringView text);

    // Each component moved towards white by `fraction` (0 keeps it, 1 is white).
    RGBColor mixedWithWhite(double fraction) const;

    bool operator==(const RGBColor&) const = default;
};

} // namespace velkin
