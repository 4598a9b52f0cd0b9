#include "Core/Wozzles/WozzleLook.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

#include <algorithm>
#include <limits>

namespace velkin {

namespace {

constexpr EnumText<WozzleHairStyle, 3> hairStyleText({ {
    { WozzleHairStyle::Bob, u"bob" },
    { WozzleHairStyle::Buns, u"buns" },
    { WozzleHairStyle::Spiky, u"spiky" },
} });

constexpr EnumText<WozzleCharacter, 2> characterText({ {
    { WozzleCharacter::PuffPal, u"puffPal" },
    { WozzleCharacter::DreamyCloud, u"dreamyCloud" },
} });

} // namespace

WozzleLook::WozzleLook(int hair, WozzleHairStyle style, int background, WozzleCharacter character)
    : m_hair(std::clamp(hair, 0, hairColorCount - 1))
    , m_style(style)
    , m_background(std::clamp(background, 0, backgroundCount - 1))
    , m_character(character)
{
}

WozzleLook WozzleLook::with(const Changes& changes) const
{
    return WozzleLook(changes.hair.value_or(m_hair), changes.style.value_or(m_style),
        changes.background.value_or(m_background), changes.character.value_or(m_character));
}

QString WozzleLook::hairHex() const
{
    return hairColors().at(m_hair);
}

QString WozzleLook::backgroundHex() const
{
    return backgrounds().at(m_background);
}

const QStringList& WozzleLook::hairColors()
{
    static const QStringList colors { QStringLiteral("#F57970"), QStringLiteral("#E8B64A"), QStringLiteral("#3FB8AF"),
        QStringLiteral("#F28DB2"), QStringLiteral("#6CC070"), QStringLiteral("#9B7BE0"), QStringLiteral("#5AA9F0"),
        QStringLiteral("#F29A4A") };
    return colors;
}

const QStringList& WozzleLook::backgrounds()
{
    static const QStringList colors { QStringLiteral("#CFE3FB"), QStringLiteral("#F9D5E5"), QStringLiteral("#D5F2E3"),
        QStringLiteral("#FBF0C9") };
    return colors;
}

QString WozzleLook::iris()
{
    return QStringLiteral("#2A2233");
}

std::array<WozzleHairStyle, 3> WozzleLook::allHairStyles()
{
    return hairStyleText.allCases();
}

std::array<WozzleCharacter, 2> WozzleLook::allCharacters()
{
    return characterText.allCases();
}

QString WozzleLook::toString(WozzleHairStyle style)
{
    return hairStyleText.toString(style);
}

std::optional<WozzleHairStyle> WozzleLook::hairStyleFromString(QStringView text)
{
    return hairStyleText.fromString(text);
}

QString WozzleLook::toString(WozzleCharacter character)
{
    return characterText.toString(character);
}

std::optional<WozzleCharacter> WozzleLook::characterFromString(QStringView text)
{
    return characterText.fromString(text);
}

JSONValue WozzleLook::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("hair"), m_hair },
        { QStringLiteral("style"), toString(m_style) },
        { QStringLiteral("background"), m_background },
        { QStringLiteral("character"), toString(m_character) },
    });
}

WozzleLook WozzleLook::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("look"));
    const auto index = [&](QStringView key) {
        // Out-of-range values are clamped by the constructor, not refused.
        return int(std::clamp<qint64>(fields.integer(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const int hair = index(u"hair");
    const auto textOf = [&](QStringView key) {
        const JSONValue* value = fields.optional(key);
        return value ? value->string().value_or(QString()) : QString();
    };
    const WozzleHairStyle style = hairStyleFromString(textOf(u"style")).value_or(WozzleHairStyle::Bob);
    const int background = index(u"background");
    const WozzleCharacter character = characterFromString(textOf(u"character")).value_or(WozzleCharacter::PuffPal);
    return WozzleLook(hair, style, background, character);
}

} // namespace velkin
