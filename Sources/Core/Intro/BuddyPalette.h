#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The companion colours the user can choose, in the order they are offered.
namespace velkin::BuddyPalette {

inline const QStringList& colours()
{
    static const QStringList palette { QStringLiteral("#FF4C4C"), QStringLiteral("#3380FE"),
        QStringLiteral("#D39F17"), QStringLiteral("#27C281") };
    return palette;
}

// What a screen reader calls each of those colours, in the same order.
inline const QStringList& colourNames()
{
    static const QStringList names { QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Yellow"),
        QStringLiteral("Green") };
    return names;
}

// What a screen reader calls the colour `hex` (any case) of the palette;
// the code itself for a colour the palette does not offer.
inline QString colourName(const QString& hex)
{
    for (qsizetype index = 0; index < colours().size(); ++index) {
        if (colours()[index].compare(hex, Qt::CaseInsensitive) == 0)
            return colourNames()[index];
    }
    return hex;
}

// The companion's colour on the intro's welcome step.
inline constexpr QStringView welcomeBlue = u"#3380FE";

} // namespace velkin::BuddyPalette
