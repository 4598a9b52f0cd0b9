/*
 * Checks which key code is pressed to type a given text in a keyboard layout, and the fallback
 * when no key types it.
 */
#include "Core/Dictation/PasteKeyChoice.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(PasteKeyChoiceTest, PastesWithTheKeyThatTypesVInTheLayout)
{
    struct Case {
        const char* name;
        KeyCombo::Layout layout;
        quint16 expected;
    };
    // With codes 40 and 12 both typing v, 12 wins although it is listed second. Case matters, so a
    // key for "V" is no match.
    const Case cases[] = {
        { "US", KeyCombo::usLayout(), 9 },
        { "V moved to another key", { { 9, u"ü"_qs }, { 47, u"v"_qs } }, 47 },
        { "two keys type v: the smaller code", { { 40, u"v"_qs }, { 12, u"v"_qs } }, 12 },
        { "an upper-case V is another text", { { 20, u"V"_qs } }, PasteKeyChoice::fallback },
        { "no v at all", { { 0, u"a"_qs } }, PasteKeyChoice::fallback },
        { "no layout", {}, 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteKeyChoice::keyCode(u"v"_qs, c.layout), c.expected) << c.name;
}

} // namespace
} // namespace velkin
