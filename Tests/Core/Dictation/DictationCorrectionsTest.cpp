/*
 * Feeds DictationCorrections::learned with a pasted dictation, the field just after the paste and
 * the field as it stands later, and checks which words it learns from the user's edits. Every row
 * of the tables goes through check, which turns the row's dictionary into the callback that tells
 * ordinary words. The three tests cover finding the paste again, choosing which replacements are
 * worth learning, and capitals that may only mark the start of a sentence.
 */
#include "Core/Dictation/DictationCorrections.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace velkin {
namespace {

struct Case {
    const char* name;
    // The field after the paste, with the pasted text in it.
    QString baseline;
    // Offset into baseline. It singles out a copy of the paste when it stands at that copy's end;
    // without a value the paste is searched for.
    std::optional<qsizetype> caret;
    QString inserted;
    QString latest;
    // Words the spell checker knows.
    QSet<QString> dictionary;
    // The learned words in the order they appear in the text.
    QStringList expected;
};

void check(const Case& c)
{
    // The lookup is case-sensitive and the dictionaries hold lowercase words, so a set with "jon"
    // doesn't contain "Jon".
    const auto isOrdinaryWord = [&](const QString& word) { return c.dictionary.contains(word); };
    EXPECT_EQ(DictationCorrections::learned(c.inserted, FieldText { c.baseline, c.caret }, c.latest, isOrdinaryWord),
        c.expected)
        << c.name;
}

// The text on both sides of the paste must be unchanged. With "jon there" pasted into "Say jon
// there", the part before it is "Say ". "Say, Jon there" no longer begins that way, so nothing is
// learned.
TEST(DictationCorrectionsTest, FindsThePasteAndWhatNowStandsInItsPlace)
{
    // The caret decides between equal copies. In "met jon jon", caret 11 is the end of the second
    // copy, so its change to "Jon" is learned. In "jon jon", caret 3 picks the first copy, and the
    // edit of the second is then a change outside the paste. Without a caret two copies are
    // ambiguous and nothing is learned. Caret 2 in "Notes: jon" ends no copy, so the only match is
    // used.
    const Case cases[] = {
        { "fixed mid-sentence", u"I met jon today"_qs, 15, u"I met jon today"_qs, u"I met Jon today"_qs, {}, { u"Jon"_qs } },
        { "pasted after other text", u"Notes: I met jon"_qs, std::nullopt, u"I met jon"_qs, u"Notes: I met Jon"_qs, {},
            { u"Jon"_qs } },
        { "a character typed before the paste", u"Say jon there"_qs, std::nullopt, u"jon there"_qs,
            u"Say, Jon there"_qs, {}, {} },
        { "the text after the paste changed", u"jon there. Bye"_qs, std::nullopt, u"jon there."_qs,
            u"Jon there. Bye!"_qs, {}, {} },
        { "pasted twice without a caret", u"jon jon"_qs, std::nullopt, u"jon"_qs, u"jon Jon"_qs, {}, {} },
        { "pasted twice, caret after the first", u"jon jon"_qs, 3, u"jon"_qs, u"jon Jon"_qs, {}, {} },
        { "pasted twice, caret after the second", u"met jon jon"_qs, 11, u"jon"_qs, u"met jon Jon"_qs, {},
            { u"Jon"_qs } },
        { "caret elsewhere falls back to the search", u"Notes: jon"_qs, 2, u"jon"_qs, u"Notes: Jon"_qs, {},
            { u"Jon"_qs } },
        { "paste not in the field", u"something else"_qs, std::nullopt, u"jon"_qs, u"something else"_qs, {}, {} },
        { "nothing pasted", u"jon"_qs, std::nullopt, QString(), u"Jon"_qs, {}, {} },
        { "only punctuation pasted", u"say ..."_qs, std::nullopt, u"..."_qs, u"say ,,,"_qs, {}, {} },
    };
    for (const Case& c : cases)
        check(c);
}

// A replacement has to be near what was heard and be either unknown to the dictionary or written
// like a name. "DevOps" passes although the dictionary has "devops", while "cut" for "cat" is one
// ordinary word for another.
TEST(DictationCorrectionsTest, LearnsNamesAndUnknownWordsCloseToWhatWasHeard)
{
    // "Tom" with 48 more letters is 51 code units, one over the limit. At most three words are
    // learned, so "Anne" is dropped. Changing four of five words counts as a rewrite and loses
    // even "Jon"; changing two of five still learns it. "Jon" and "JON" count as one word, and the
    // first spelling is kept.
    const Case cases[] = {
        { "two words joined into a brand", u"we use dev ops daily"_qs, std::nullopt, u"we use dev ops daily"_qs,
            u"we use DevOps daily"_qs, { u"devops"_qs }, { u"DevOps"_qs } },
        { "dictionary word for dictionary word", u"the cat sat"_qs, std::nullopt, u"the cat sat"_qs,
            u"the cut sat"_qs, { u"cut"_qs, u"cat"_qs }, {} },
        { "lowercase word the dictionary lacks", u"we run postgres"_qs, std::nullopt, u"we run postgres"_qs,
            u"we run postgresql"_qs, {}, { u"postgresql"_qs } },
        { "single dictated word", u"kubernets"_qs, std::nullopt, u"kubernets"_qs, u"kubernetes"_qs, {},
            { u"kubernetes"_qs } },
        { "trailing punctuation is not part of the word", u"I met jon."_qs, std::nullopt, u"I met jon."_qs,
            u"I met Jon!"_qs, {}, { u"Jon"_qs } },
        { "two words for two words", u"call bob now please"_qs, std::nullopt, u"call bob now please"_qs,
            u"call rob jones now please"_qs, {}, {} },
        { "one character", u"we met tom today"_qs, std::nullopt, u"we met tom today"_qs, u"we met T today"_qs, {},
            {} },
        { "no letter", u"room l0l today"_qs, std::nullopt, u"room l0l today"_qs, u"room 101 today"_qs, {}, {} },
        { "longer than fifty code units", u"we met tom today"_qs, std::nullopt, u"we met tom today"_qs,
            u"we met Tom"_qs + QString(48, u'm') + u" today"_qs, {}, {} },
        { "far from what was heard", u"we met tom today"_qs, std::nullopt, u"we met tom today"_qs,
            u"we met Bartholomew today"_qs, {}, {} },
        { "same fix twice, any case", u"jon and jon"_qs, std::nullopt, u"jon and jon"_qs, u"Jon and JON"_qs, {},
            { u"Jon"_qs } },
        { "four fixes keep the first three", u"jon and mery and pauul and ane"_qs, std::nullopt,
            u"jon and mery and pauul and ane"_qs, u"Jon and Mary and Paul and Anne"_qs, {},
            { u"Jon"_qs, u"Mary"_qs, u"Paul"_qs } },
        { "most of the dictation rewritten", u"jon likes green tea cakes"_qs, std::nullopt,
            u"jon likes green tea cakes"_qs, u"Jon likes red hot pies"_qs, {}, {} },
        { "a small rewrite beside a fix", u"jon likes green tea cakes"_qs, std::nullopt,
            u"jon likes green tea cakes"_qs, u"Jon likes green tea pies"_qs, {}, { u"Jon"_qs } },
    };
    for (const Case& c : cases)
        check(c);
}

TEST(DictationCorrectionsTest, ACapitalAtASentenceStartNeedsTheDictionaryToNotKnowTheWord)
{
    // With "jon" in the dictionary, a capital at a sentence start says nothing about a name. With
    // an empty dictionary the same edit is learned.
    const QSet<QString> knowsJon { u"jon"_qs };
    // A sentence starts at the beginning of the field, after a line break, and after a full stop
    // or an ellipsis, even with a closing quote or bracket between. A comma or a colon starts
    // none. The whole field is looked at: "jon came" pasted after "Notes: " is mid-line, so "Jon"
    // is learned although it opens the paste.
    const Case cases[] = {
        { "start of the field, known word", u"jon said hi"_qs, std::nullopt, u"jon said hi"_qs, u"Jon said hi"_qs,
            knowsJon, {} },
        { "start of the field, unknown word", u"jon said hi"_qs, std::nullopt, u"jon said hi"_qs, u"Jon said hi"_qs,
            {}, { u"Jon"_qs } },
        { "after a full stop", u"done. jon came"_qs, std::nullopt, u"done. jon came"_qs, u"done. Jon came"_qs,
            knowsJon, {} },
        { "after an ellipsis in quotes", u"\u201Cwell\u2026\u201D jon came"_qs, std::nullopt,
            u"\u201Cwell\u2026\u201D jon came"_qs, u"\u201Cwell\u2026\u201D Jon came"_qs, knowsJon, {} },
        { "after a full stop and a bracket", u"(done.) jon came"_qs, std::nullopt, u"(done.) jon came"_qs,
            u"(done.) Jon came"_qs, knowsJon, {} },
        { "after a comma", u"done, jon came"_qs, std::nullopt, u"done, jon came"_qs, u"done, Jon came"_qs, knowsJon,
            { u"Jon"_qs } },
        { "pasted after a line break", u"Notes:\njon came"_qs, std::nullopt, u"jon came"_qs, u"Notes:\nJon came"_qs,
            knowsJon, {} },
        { "pasted after a sentence", u"All done. "_qs + u"jon came"_qs, std::nullopt, u"jon came"_qs,
            u"All done. Jon came"_qs, knowsJon, {} },
        { "pasted mid-line", u"Notes: jon came"_qs, std::nullopt, u"jon came"_qs, u"Notes: Jon came"_qs, knowsJon,
            { u"Jon"_qs } },
        { "a capital inside the word is a name anywhere", u"mcdonald said"_qs, std::nullopt, u"mcdonald said"_qs,
            u"McDonald said"_qs, { u"mcdonald"_qs }, { u"McDonald"_qs } },
    };
    for (const Case& c : cases)
        check(c);
}

} // namespace
} // namespace velkin
