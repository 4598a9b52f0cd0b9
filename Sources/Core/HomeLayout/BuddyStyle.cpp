#include "Core/HomeLayout/BuddyStyle.h"

#include "Core/Support/EnumText.h"

namespace velkin::BuddyStyles {

namespace {

constexpr EnumText<BuddyStyle, 2> storedText({ {
    { BuddyStyle::DreamyCloud, u"dreamyCloud" },
    { BuddyStyle::PuffPals, u"puffPals" },
} });

} // namespace

QString toString(BuddyStyle style)
{
    return storedText.toString(style);
}

std::optional<BuddyStyle> fromString(QStringView text)
{
    return storedText.fromString(text);
}

QString label(BuddyStyle style)
{
    return style == BuddyStyle::DreamyCloud ? QStringLiteral("Dreamy Cloud") : QStringLiteral("Puff Pals");
}

WozzleCharacter wozzleCharacter(BuddyStyle style)
{
    return style == BuddyStyle::DreamyCloud ? WozzleCharacter::DreamyCloud : WozzleCharacter::PuffPal;
}

} // namespace velkin::BuddyStyles
