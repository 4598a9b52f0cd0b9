#include "Core/Computer/KeyCombo.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace velkin {

void PrintTo(const KeyCombo& combo, std::ostream* out)
{
    *out << combo.symbols().toStdString();
}

} // namespace velkin

namespace {

using Modifier = KeyCombo::Modifier;
using NamedKey = KeyCombo::NamedKey;

KeyCombo combo(QList<Modifier> modifiers, NamedKey key)
{
    return KeyCombo(modifiers, { key });
}

KeyCombo combo(QList<Modifier> modifiers, const char16_t* character)
{
    return KeyCombo(modifiers, { QString::fromUtf16(character) });
}

} // namespace

TEST(KeyComboTest, ParsesTheWrittenForms)
{
    struct Case {
        const char16_t* text;
        std::optional<KeyCombo> expected;
    };
    const Case cases[] = {
        { u"cmd+shift+t", combo({ Modifier::Shift, Modifier::Command }, u"t") },
        { u"Cmd + Shift + T", combo({ Modifier::Shift, Modifier::Command }, u"t") },
        { u"shift+cmd+t", combo({ Modifier::Shift, Modifier::Command }, u"t") },
        { u"\tcmd+t ", combo({ Modifier::Command }, u"t") },
        { u"return", combo({}, NamedKey::ReturnKey) },
        { u"enter", combo({}, NamedKey::Enter) },
        { u"esc", combo({}, NamedKey::Escape) },
        { u"escape", combo({}, NamedKey::Escape) },
        { u"backspace", combo({}, NamedKey::Delete) },
        { u"delete", combo({}, NamedKey::Delete) },
        { u"ctrl+fn+f5", combo({ Modifier::Control, Modifier::Function }, NamedKey::F5) },
        { u"opt+alt+option+e", combo({ Modifier::Option }, u"e") },
        { u"cmd++", combo({ Modifier::Command }, u"+") },
        { u"++", combo({}, u"+") },
        { u"+", combo({}, u"+") },
        { u" + ", combo({}, u"+") },
        { u"+t", combo({}, u"t") },
        { u"cmd+cmd+a", combo({ Modifier::Command }, u"a") },
        { u"ctrl+\u2318+a", combo({ Modifier::Control, Modifier::Command }, u"a") },
        { u"cmd+\u00E9", combo({ Modifier::Command }, u"\u00E9") },
        { u"cmd+", std::nullopt },
        { u"cmd+shift", std::nullopt },
        { u"cmd++t", std::nullopt },
        { u"\u2318", std::nullopt },
        { u"hyper+a", std::nullopt },
        { u"f13", std::nullopt },
        { u"cmd+tab2", std::nullopt },
        { u"cmd+t\n", std::nullopt },
        { u"", std::nullopt },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KeyCombo::parse(QString::fromUtf16(text)), expected) << QString::fromUtf16(text).toStdString();
}

TEST(KeyComboTest, SymbolsFlagsAndTyping)
{
    struct Case {
        const char16_t* text;
        const char16_t* symbols;
        quint64 flags;
        bool typesCharacter;
    };
    const Case cases[] = {
        { u"cmd+shift+t", u"Ctrl+Shift+T", 0x120000, false },
        { u"ctrl+fn+f5", u"Ctrl+Super+F5", 0x840000, false },
        { u"return", u"Return", 0, false },
        { u"cmd+a", u"Ctrl+A", 0x100000, false },
        { u"cmd+ctrl+opt+a", u"Ctrl+Alt+A", 0x1C0000, false },
        { u"shift+a", u"Shift+A", 0x20000, true },
        { u"opt+e", u"Alt+E", 0x80000, true },
        { u"space", u"Space", 0, true },
        { u"fn+space", u"Super+Space", 0x800000, true },
        { u"ctrl+space", u"Ctrl+Space", 0x40000, false },
    };
    for (const auto& [text, symbols, flags, types] : cases) {
        const auto parsed = KeyCombo::parse(QString::fromUtf16(text));
        ASSERT_TRUE(parsed) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(parsed->symbols(), QString::fromUtf16(symbols));
        EXPECT_EQ(parsed->flags(), flags);
        EXPECT_EQ(parsed->typesCharacter(), types);
    }
    EXPECT_EQ(KeyCombo::parse(u"forwarddelete")->keyName(), QStringLiteral("forwarddelete"));
    EXPECT_EQ(KeyCombo::parse(u"cmd+q")->keyName(), QStringLiteral("q"));
}

TEST(KeyComboTest, KeyCodesComeFromTheTableTheLayoutOrTheUSKeys)
{
    const KeyCombo::Layout layoutWithUpperA { { 12, QStringLiteral("A") }, { 0, QStringLiteral("q") } };
    const KeyCombo::Layout twoKeysForX { { 40, QStringLiteral("x") }, { 7, QStringLiteral("x") } };
    const KeyCombo::Layout empty;

    EXPECT_EQ(KeyCombo::parse(u"a")->keyCode(layoutWithUpperA), 12);
    EXPECT_EQ(KeyCombo::parse(u"a")->keyCode(empty), 0);
    EXPECT_EQ(KeyCombo::parse(u"x")->keyCode(twoKeysForX), 7);
    EXPECT_EQ(KeyCombo::parse(u"cmd+\u00E9")->keyCode(empty), std::nullopt);
    EXPECT_EQ(KeyCombo::parse(u"enter")->keyCode(layoutWithUpperA), 76);
    EXPECT_EQ(KeyCombo::parse(u"f12")->keyCode(empty), 111);
    EXPECT_EQ(KeyCombo::parse(u"`")->keyCode(empty), 50);

    EXPECT_EQ(KeyCombo::usLayout().size(), 47u);
    for (const quint16 absent : { 10, 36, 48, 49, 51 })
        EXPECT_EQ(KeyCombo::usLayout().count(absent), 0u) << absent;
}

TEST(KeyComboTest, RawValuesAndWords)
{
    for (const Modifier modifier : KeyCombo::allModifiers)
        EXPECT_EQ(KeyCombo::modifierFromString(KeyCombo::toString(modifier)), modifier);
    EXPECT_EQ(KeyCombo::modifierNamed(u"alt"), Modifier::Option);
    EXPECT_EQ(KeyCombo::modifierNamed(u"Cmd"), std::nullopt);
    EXPECT_EQ(KeyCombo::namedKeyFromString(u"pagedown"), NamedKey::PageDown);
    EXPECT_EQ(KeyCombo::namedKeyFromString(u"PageDown"), std::nullopt);
}
