/*
 * Checks the text that goes into and comes out of the interview. One side builds the prompts and a
 * transcript of the turns; the other parses replies and the closing message, where bracketed
 * markers such as [DONE] and [NOTES] carry control data that must not stay in the visible text.
 * The last test covers the matcher that tells a request to skip from an answer that merely
 * mentions skipping.
 */
#include "Core/Tour/InterviewPrompt.h"
#include "Core/Tour/InterviewSkip.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(InterviewPromptTest, PromptsAndTranscript)
{
    const QString system = InterviewPrompt::system(QStringLiteral("Velkin"));
    EXPECT_TRUE(system.startsWith(QStringLiteral("you're Velkin, a friendly companion on the user's computer.")));
    EXPECT_TRUE(system.endsWith(QStringLiteral("never more than three sentences.")));
    // Counting line breaks pins the shape without repeating the whole text: 14 breaks make 15
    // lines. Adding a line to either prompt means changing its count here.
    EXPECT_EQ(system.count(QLatin1Char('\n')), 14);
    EXPECT_EQ(InterviewPrompt::wrapUp().count(QLatin1Char('\n')), 4);

    // The opening messages share one line, joined by a space; each exchange then gives a User line
    // and a line under the companion's name.
    const QString transcript = InterviewPrompt::transcript(QStringLiteral("Velkin"),
        { QStringLiteral("Hi!"), QStringLiteral("Who are you?") },
        { { QStringLiteral("a painter"), QStringLiteral("Lovely. What would feel like a win?") } });
    EXPECT_EQ(transcript,
        QStringLiteral("Velkin: Hi! Who are you?\nUser: a painter\nVelkin: Lovely. What would feel like a win?"));
}

TEST(InterviewPromptTest, RepliesLoseTheDoneMarker)
{
    struct Case {
        QString reply;
        InterviewReply expected;
    };
    // The marker matches in either case and acts as a space, so "Nice.[DONE]Next" does not run its
    // sentences together; trimming removes that space at the ends.
    const Case cases[] = {
        { QStringLiteral("That sounds fun! [DONE]"), { QStringLiteral("That sounds fun!"), true } },
        { QStringLiteral("That sounds fun!\n[done]\n"), { QStringLiteral("That sounds fun!"), true } },
        { QStringLiteral("Nice.[DONE]Next"), { QStringLiteral("Nice. Next"), true } },
        { QStringLiteral("  What's next?  \n"), { QStringLiteral("What's next?"), false } },
        { QString(), { QString(), false } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterviewPrompt::parseReply(c.reply), c.expected) << c.reply.toStdString();
}

TEST(InterviewPromptTest, TheWrapUpSplitsAtTheNotesMarker)
{
    // Only dashed lines become notes, indented or not: the bare dash is dropped as empty and the
    // starred line is ignored.
    const WrapUp wrapUp = InterviewPrompt::parseWrapUp(QStringLiteral(
        "Thanks!\n[NOTES]\n- Paints landscapes\n-   \n* Likes tea\n  - Wants a website"));
    EXPECT_EQ(wrapUp, (WrapUp { QStringLiteral("Thanks!"),
                          { QStringLiteral("Paints landscapes"), QStringLiteral("Wants a website") } }));

    // CRLF and the Unicode line separator both end a line, and a done marker is stripped from the
    // farewell too.
    EXPECT_EQ(InterviewPrompt::parseWrapUp(QStringLiteral("Bye [done]\r\n[notes]\u2028- Sails")),
        (WrapUp { QStringLiteral("Bye"), { QStringLiteral("Sails") } }));
    EXPECT_EQ(InterviewPrompt::parseWrapUp(QStringLiteral("  All good.\n- not a note ")),
        (WrapUp { QStringLiteral("All good.\n- not a note"), {} }));

    QString many = QStringLiteral("Bye\n[NOTES]");
    for (int i = 1; i <= 8; ++i)
        many += QStringLiteral("\n- note %1").arg(i);
    EXPECT_EQ(InterviewPrompt::parseWrapUp(many).notes.size(), 6);
    EXPECT_EQ(InterviewPrompt::parseWrapUp(many).notes.last(), QStringLiteral("note 6"));
}

TEST(InterviewPromptTest, LongNotesAreCutOnWholeCharacters)
{
    // The limit is 240 UTF-16 code units, but a cut may fall short of it to keep a character
    // whole.
    const QString letters(300, QLatin1Char('a'));
    EXPECT_EQ(InterviewPrompt::parseWrapUp(QStringLiteral("[NOTES]\n- ") + letters).notes,
        QStringList { QString(240, QLatin1Char('a')) });
    // The emoji would take the 240th and 241st code units.
    const QString straddling = QString(239, QLatin1Char('b')) + QStringLiteral("\U0001F600") + QStringLiteral("c");
    EXPECT_EQ(InterviewPrompt::parseWrapUp(QStringLiteral("[NOTES]\n- ") + straddling).notes,
        QStringList { QString(239, QLatin1Char('b')) });
    // An "e" whose combining accent would be the 241st unit goes with it.
    const QString accented = QString(239, QLatin1Char('a')) + QStringLiteral("e\u0301");
    EXPECT_EQ(InterviewPrompt::parseWrapUp(QStringLiteral("[NOTES]\n- ") + accented).notes,
        QStringList { QString(239, QLatin1Char('a')) });
}

TEST(InterviewSkipTest, OnlyWholeSkipPhrasesMatch)
{
    // Fillers such as "um" or "maybe" may lead into a phrase but are no skip by themselves, and
    // words left over around a phrase make the answer an ordinary one.
    const std::pair<QString, bool> cases[] = {
        { QStringLiteral("Um, can we skip this part?"), true },
        { QStringLiteral("skip"), true },
        { QStringLiteral("Skip, skip!"), true },
        { QStringLiteral("Let\u2019s skip it."), true },
        { QStringLiteral("nope"), true },
        { QStringLiteral("Okay, I'd rather not say."), true },
        { QStringLiteral("maybe skip for now"), true },
        { QStringLiteral("I don't want to skip"), false },
        { QStringLiteral("skip the second question"), false },
        { QStringLiteral("skipping"), false },
        { QStringLiteral("let's skip it please now"), false },
        { QString(), false },
        { QStringLiteral("um uh"), false },
    };
    for (const auto& [answer, skips] : cases)
        EXPECT_EQ(InterviewSkip::matches(answer), skips) << answer.toStdString();
}

} // namespace
} // namespace velkin
