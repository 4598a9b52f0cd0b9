#include "Core/Wozzles/WozzleLook.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::JSONValue;
using velkin::WozzleCharacter;
using velkin::WozzleHairStyle;
using velkin::WozzleLook;

TEST(WozzleLookTest, IndexesAreClampedOnEveryPath)
{
    EXPECT_EQ(WozzleLook(-3, WozzleHairStyle::Bob, 9, WozzleCharacter::PuffPal).hair(), 0);
    EXPECT_EQ(WozzleLook(12, WozzleHairStyle::Bob, 9, WozzleCharacter::PuffPal).hair(), 7);
    EXPECT_EQ(WozzleLook(12, WozzleHairStyle::Bob, 9, WozzleCharacter::PuffPal).background(), 3);

    const WozzleLook look(5, WozzleHairStyle::Spiky, 2, WozzleCharacter::PuffPal);
    EXPECT_EQ(look.hairHex(), QStringLiteral("#9B7BE0"));
    EXPECT_EQ(look.backgroundHex(), QStringLiteral("#D5F2E3"));

    const WozzleLook cloud = look.with({ .character = WozzleCharacter::DreamyCloud });
    EXPECT_EQ(cloud, WozzleLook(5, WozzleHairStyle::Spiky, 2, WozzleCharacter::DreamyCloud));
    EXPECT_EQ(look.with({ .hair = 9 }).hair(), 7);
}

TEST(WozzleLookTest, ReadingFallsBackForStyleAndCharacterOnly)
{
    struct Case {
        const char* json;
        std::optional<WozzleLook> expected;
    };
    const Case cases[] = {
        { R"({"hair": 2, "background": 1})", WozzleLook(2, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) },
        { R"({"hair": 2, "background": 1, "style": "curly", "character": "robot"})",
            WozzleLook(2, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) },
        { R"({"hair": 2, "background": 1, "style": 4, "character": null})",
            WozzleLook(2, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) },
        { R"({"hair": 40, "background": -2, "style": "buns", "character": "dreamyCloud"})",
            WozzleLook(7, WozzleHairStyle::Buns, 0, WozzleCharacter::DreamyCloud) },
        { R"({"background": 1})", std::nullopt },
        { R"({"hair": "2", "background": 1})", std::nullopt },
        { R"({"hair": 2.5, "background": 1})", std::nullopt },
        { R"({"hair": 1e300, "background": 1})", std::nullopt },
        { R"({"hair": 3000000000, "background": 1})", WozzleLook(7, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) },
    };
    for (const auto& [json, expected] : cases) {
        const JSONValue value = velkin::JSONText::read(json);
        if (expected)
            EXPECT_EQ(WozzleLook::fromJson(value), *expected) << json;
        else
            EXPECT_THROW(WozzleLook::fromJson(value), velkin::JSONError) << json;
    }
}

TEST(WozzleLookTest, WritesAllFourKeysAndReadsThemBack)
{
    const WozzleLook look(3, WozzleHairStyle::Spiky, 2, WozzleCharacter::DreamyCloud);
    EXPECT_EQ(velkin::JSONText::write(look.toJson()),
        QByteArray(R"({"background":2,"character":"dreamyCloud","hair":3,"style":"spiky"})"));
    EXPECT_EQ(WozzleLook::fromJson(look.toJson()), look);
}
