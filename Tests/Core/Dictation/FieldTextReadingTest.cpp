/*
 * Checks how a text field's reported length, selection and caret become a caret in UTF-16 units,
 * and that overlong fields are refused. The reported offsets may count characters or code units,
 * and the reported length tells which.
 */
#include "Core/Dictation/FieldTextReading.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Selection = FieldTextReading::Selection;

TEST(FieldTextReadingTest, TheCaretIsTheSelectionsStartInUTF16Units)
{
    // "a😀b": 3 characters, 4 UTF-16 code units (the emoji is a surrogate pair).
    const QString emoji = u"a\U0001F600b"_qs;
    struct Case {
        const char* name;
        QString text;
        qint64 characterCount;
        std::optional<Selection> selection;
        std::optional<qint64> caretOffset;
        std::optional<qsizetype> caret;
    };
    // For the emoji text a length of 3 means characters, so offset 2, after the emoji, becomes 1 +
    // 2 = 3 units. A length of 4 means units: offset 3 stays, and offset 2 would split the pair,
    // so it moves back to 1. A selection starts at its smaller end, whichever way it was made. An
    // offset of -1 counts as no caret, and 99 is cut to the text's end.
    const Case cases[] = {
        { "plain text, caret", u"hello"_qs, 5, std::nullopt, 3, 3 },
        { "a selection's start wins over the caret", u"hello"_qs, 5, Selection { 1, 4 }, 4, 1 },
        { "a selection made backwards", u"hello"_qs, 5, Selection { 4, 1 }, 1, 1 },
        { "no selection and no caret", u"hello"_qs, 5, std::nullopt, -1, std::nullopt },
        { "nothing reported", u"hello"_qs, 5, std::nullopt, std::nullopt, std::nullopt },
        { "an offset past the end", u"hello"_qs, 5, std::nullopt, 99, 5 },
        { "characters: after the emoji", emoji, 3, std::nullopt, 2, 3 },
        { "characters: before the emoji", emoji, 3, std::nullopt, 1, 1 },
        { "characters: at the end", emoji, 3, std::nullopt, 3, 4 },
        { "characters: a selection of the emoji", emoji, 3, Selection { 1, 2 }, 2, 1 },
        { "units: after the emoji", emoji, 4, std::nullopt, 3, 3 },
        { "units: inside the pair goes before it", emoji, 4, std::nullopt, 2, 1 },
        { "empty field", {}, 0, std::nullopt, 0, 0 },
    };
    for (const auto& c : cases) {
        const auto field = FieldTextReading::fieldText(c.text, c.characterCount, c.selection, c.caretOffset);
        // An assertion, because the field is dereferenced next; a failure ends the test and skips
        // the remaining rows.
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(field->text, c.text) << c.name;
        EXPECT_EQ(field->caret, c.caret) << c.name;
    }
}

TEST(FieldTextReadingTest, AFieldOfMoreThan50000UnitsIsNotRead)
{
    const QString limit(50000, u'x');
    // The limit itself is still allowed.
    EXPECT_FALSE(FieldTextReading::isTooLong(50000));
    EXPECT_TRUE(FieldTextReading::isTooLong(50001));
    EXPECT_TRUE(FieldTextReading::fieldText(limit, 50000, std::nullopt, 0));
    EXPECT_FALSE(FieldTextReading::fieldText(limit + u'x', 50001, std::nullopt, 0));

    // 25,001 emoji: few enough characters, too many code units.
    QString emoji;
    for (int i = 0; i < 25001; ++i)
        emoji += u"\U0001F600"_qs;
    // The reported length passes, so fieldText has to measure the text as well: 25,001 times 2 is
    // 50,002 units.
    EXPECT_FALSE(FieldTextReading::isTooLong(25001));
    EXPECT_FALSE(FieldTextReading::fieldText(emoji, 25001, std::nullopt, 0));
}

} // namespace
} // namespace velkin
