#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velkin {

enum class WozzleHairStyle { Bob, Buns, Spiky };
enum class WozzleCharacter { PuffPal, DreamyCloud };

// An agent's face. The colour indexes are clamped on every way of making a
// look, so they always point into the palettes.
class WozzleLook {
public:
    static constexpr int hairColorCount = 8;
    static constexpr int backgroundCount = 4;

    WozzleLook(int hair, WozzleHairStyle style, int background, WozzleCharacter character);

    int hair() const { return m_hair; }
    WozzleHairStyle style() const { return m_style; }
    int background() const { return m_background; }
    WozzleCharacter character() const { return m_character; }

    // The parts to replace in `with`; absent parts are kept.
    struct Changes {
        std::optional<WozzleCharacter> character;
        std::optional<int> hair;
        std::optional<WozzleHairStyle> style;
        std::optional<int> background;
    };

    // A copy with the given parts replaced, clamped again.
    WozzleLook with(const Changes& changes) const;

    QString hairHex() const;
    QString backgroundHex() const;

    static const QStringList& hairColors();
    static const QStringList& backgrounds();
    static QString iris();

    static std::array<WozzleHairStyle, 3> allHairStyles();
    static std::array<WozzleCharacter, 2> allCharacters();
    static QString toString(WozzleHairStyle style);
    static std::optional<WozzleHairStyle> hairStyleFromString(QStringView text);
    static QString toString(WozzleCharacter character);
    static std::optional<WozzleCharacter> characterFromString(QStringView text);

    bool operator==(const WozzleLook&) const = default;

    JSONValue toJson() const;
    // Tolerant of an unknown style (bob) or character (puffPal); strict on
    // the two indexes.
    static WozzleLook fromJson(const JSONValue& json);

private:
    int m_hair;
    WozzleHairStyle m_style;
    int m_background;
    WozzleCharacter m_character;
};

} // namespace velkin
