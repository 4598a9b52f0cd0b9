#include "Core/Prompting/TurnIntent.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

enum class Intent { None, Hold, Continue, Agreement };

struct Case {
    const char16_t* utterance;
    Intent intent;
};

// Each utterance is exactly one intent, or none.
const Case cases[] = {
    { u"Wait!", Intent::Hold },
    { u"hold\u2026 on", Intent::Hold },
    { u"Hang on a second.", Intent::Hold },
    { u"no, wait", Intent::Hold },
    { u"STOP", Intent::Hold },
    { u"wait for me please", Intent::None },
    { u"wait wait wait wait wait wait", Intent::None },
    { u"Okay, done.", Intent::Continue },
    { u"I\u2019m ready", Intent::Continue },
    { u"I'm done", Intent::Continue },
    { u"what's next?", Intent::Continue },
    { u"im done", Intent::Continue },
    { u"next step please", Intent::None },
    { u"ok continue ok continue ok continue", Intent::None },
    { u"", Intent::None },
    { u"?!\u2026 \u2014", Intent::None },
    { u"yes", Intent::Agreement },
    { u"Yes please.", Intent::Agreement },
    { u"ok thanks", Intent::Agreement },
    { u"go ahead then", Intent::Agreement },
    { u"sounds good thank you", Intent::Agreement },
    { u"please yes", Intent::Agreement },
    { u"Let\u2019s do it, Wozzle!", Intent::Agreement },
    { u"go for it", Intent::Agreement },
    { u"yes yes yes yes yes yes", Intent::Agreement },
    { u"yes yes yes yes yes yes yes", Intent::None },
    { u"thanks", Intent::None },
    { u"that sounds good", Intent::None },
    { u"yes but later", Intent::None },
    { u"go", Intent::None },
    { u"do", Intent::None },
};

} // namespace

TEST(TurnIntentTest, ClassifiesShortUtterances)
{
    for (const Case& test : cases) {
        const QString text = QString::fromUtf16(test.utterance);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TurnIntent::isHold(text), test.intent == Intent::Hold);
        EXPECT_EQ(TurnIntent::isContinue(text), test.intent == Intent::Continue);
        EXPECT_EQ(TurnIntent::isAgreement(text), test.intent == Intent::Agreement);
    }
}

TEST(TurnIntentTest, WordsKeepLettersNumbersAndApostrophes)
{
    EXPECT_EQ(TurnIntent::words(u"Hold on!"), (QStringList { QStringLiteral("hold"), QStringLiteral("on") }));
    EXPECT_EQ(TurnIntent::words(u"I\u2019m done."), (QStringList { QStringLiteral("i'm"), QStringLiteral("done") }));
    EXPECT_EQ(TurnIntent::words(u"Step\u00A02, caf\u00C9\t3\U0001D400x"),
        (QStringList { QStringLiteral("step"), QStringLiteral("2"), QStringLiteral("caf\u00E9"),
            QString::fromUtf16(u"3\U0001D400x") }));
    EXPECT_TRUE(TurnIntent::words(u"  \n...").isEmpty());
}

TEST(TurnIntentTest, AgreementCarriesThePreviousRequestAfterTheCompanionsReply)
{
    const QString previous = QStringLiteral("  find me flights to Lisbon \n");
    EXPECT_EQ(TurnIntent::handoffQuestion(QStringLiteral("yes please"), previous, true),
        QStringLiteral("find me flights to Lisbon\n\nyes please"));
    EXPECT_EQ(TurnIntent::handoffQuestion(QStringLiteral("yes please"), previous, false), QStringLiteral("yes please"));
    // Not an agreement, no previous text, or a blank one: the transcript alone.
    EXPECT_EQ(TurnIntent::handoffQuestion(QStringLiteral("book the cheapest"), previous, true),
        QStringLiteral("book the cheapest"));
    EXPECT_EQ(TurnIntent::handoffQuestion(QStringLiteral("yes"), std::nullopt, true), QStringLiteral("yes"));
    EXPECT_EQ(TurnIntent::handoffQuestion(QStringLiteral("yes"), QStringLiteral(" \n\t"), true), QStringLiteral("yes"));
}
