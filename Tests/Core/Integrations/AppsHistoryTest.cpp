#include "Core/Integrations/AppsHistory.h"
#include "Core/Integrations/AppsPromptBuilder.h"

#include "Core/JSON/JSONText.h"
#include "TestSupport/FakeAppNames.h"

#include <gtest/gtest.h>

using velkin::AppDirectory;
using velkin::AppsHistory;
using velkin::ConnectedApps;
using velkin::JSONValue;
using velkin::testing::FakeAppNames;
namespace AppsPromptBuilder = velkin::AppsPromptBuilder;
namespace JSONText = velkin::JSONText;

namespace {

struct AppsHistoryTest : ::testing::Test {
    JSONValue::Object arguments(const char* json) { return *JSONText::read(QByteArray(json)).object(); }

    AppDirectory directory;
    FakeAppNames names { directory };
    AppsHistory history;
};

} // namespace

TEST_F(AppsHistoryTest, RecordsFindsRunsAndNotes)
{
    EXPECT_EQ(history.numbered(), u"Nothing yet.");

    history.recordFind(QStringLiteral("gmail"), QStringLiteral("unread"), QStringLiteral("GMAIL_FETCH_EMAILS — Fetch"), names);
    history.recordFind(std::nullopt, QStringLiteral("notes"), QStringLiteral("No matching actions."), names);
    history.recordRun(QStringLiteral("GMAIL_SEND_EMAIL"), arguments(R"({"to": "a/b", "n": 2})"), true, QStringLiteral("sent"), names, directory);
    history.recordRun(QStringLiteral("gmail_fetch_emails"), {}, false, QStringLiteral("timeout"), names, directory);
    history.recordRun(QStringLiteral("SLACK"), {}, true, QStringLiteral("ok"), names, directory);
    history.note(QStringLiteral("Which Gmail account, Work or Home?"));

    EXPECT_EQ(history.numbered(), QString::fromUtf8(
        "1. Searched Gmail for \"unread\":\nGMAIL_FETCH_EMAILS — Fetch\n"
        "2. Searched your apps for \"notes\":\nNo matching actions.\n"
        "3. Ran GMAIL_SEND_EMAIL {\"n\":2,\"to\":\"a/b\"}\nResult: sent\n"
        "4. Ran gmail_fetch_emails {}\nIt failed: timeout\n"
        "5. Ran SLACK {}\nResult: ok\n"
        "6. Which Gmail account, Work or Home?"));
    EXPECT_EQ(history.doneList(), (QStringList { QStringLiteral("Searched Gmail"), QStringLiteral("Searched your apps"),
                                                 QStringLiteral("Send email in Gmail"), QStringLiteral("Used Slack") }));
}

TEST_F(AppsHistoryTest, LongResultsAreTrimmed)
{
    history.recordRun(QStringLiteral("GMAIL_FETCH_EMAILS"), {}, true, QString(9000, u'r'), names, directory);
    history.recordRun(QStringLiteral("GMAIL_FETCH_EMAILS"), {}, true, QString(8000, u'r'), names, directory);
    EXPECT_EQ(history.entries[0].text, QStringLiteral("Ran GMAIL_FETCH_EMAILS {}\nResult: ") + QString(8000, u'r') + QString::fromUtf8("…(trimmed)"));
    EXPECT_EQ(history.entries[1].text, QStringLiteral("Ran GMAIL_FETCH_EMAILS {}\nResult: ") + QString(8000, u'r'));
    EXPECT_EQ(history.entries[0].done, QStringLiteral("Fetch emails in Gmail"));
}

TEST_F(AppsHistoryTest, MessageText)
{
    EXPECT_EQ(history.messageText(QString(), std::nullopt, 0), u"");
    history.recordFind(QStringLiteral("gmail"), QStringLiteral("q"), QString(), names);
    history.recordRun(QStringLiteral("GMAIL_SEND_EMAIL"), {}, true, QString(), names, directory);
    EXPECT_EQ(history.messageText(QStringLiteral("sent it"), QStringLiteral("Done."), 0),
              QString::fromUtf8("sent it\n\nSearched Gmail · Send email in Gmail\n\nDone."));
    EXPECT_EQ(history.messageText(QString(), std::nullopt, 1), u"Send email in Gmail");
    EXPECT_EQ(history.messageText(QStringLiteral("ok"), QString(), 5), u"ok");
}

TEST_F(AppsHistoryTest, PromptTexts)
{
    const ConnectedApps apps {
        { { QStringLiteral("gmail"), QStringLiteral("Gmail"), { QStringLiteral("Work"), QStringLiteral("Home") } },
          { QStringLiteral("mcp_notes"), QStringLiteral("Notes"), {} } },
        { { QStringLiteral("slack"), QStringLiteral("Slack"), {} } },
    };
    EXPECT_EQ(AppsPromptBuilder::userText(QStringLiteral("mail ann"), apps, history),
              QString::fromUtf8("Goal: mail ann\nConnected apps: Gmail (gmail) — accounts: Work, Home, Notes (mcp_notes)\n"
                                "Done so far:\nNothing yet."));
    EXPECT_EQ(AppsPromptBuilder::userText(QStringLiteral("x"), {}, history), u"Goal: x\nConnected apps: none\nDone so far:\nNothing yet.");

    const QString gmail = QStringLiteral("Gmail");
    EXPECT_EQ(AppsPromptBuilder::whichAccount(gmail, { QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("School") }),
              u"Which Gmail account, Work, Home or School?");
    EXPECT_EQ(AppsPromptBuilder::whichAccount(gmail, { QStringLiteral("Work"), QStringLiteral("Home") }), u"Which Gmail account, Work or Home?");
    EXPECT_EQ(AppsPromptBuilder::whichAccount(gmail, { QStringLiteral("Work") }), u"Which Gmail account, Work?");
    EXPECT_EQ(AppsPromptBuilder::changeNote(QStringLiteral("GMAIL_SEND_EMAIL"), arguments(R"({"to": "ann", "body": "hi"})"),
                                            QStringLiteral("say hello instead")),
              u"You were about to run GMAIL_SEND_EMAIL {\"body\":\"hi\",\"to\":\"ann\"}. The user wants a change: say hello instead");

    const QStringList lines = AppsPromptBuilder::systemPrompt().split(u'\n');
    ASSERT_EQ(lines.size(), 15);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_EQ(lines[4], u"[RUN:ACTION_NAME] followed right away by one json object of arguments, for example "
                        u"[RUN:GMAIL_FETCH_EMAILS] {\"query\": \"from:boss\", \"max_results\": 5}");
    EXPECT_EQ(lines[14], u"- if a result says the action failed, fix the arguments once, then [STUCK:what went wrong].");
}
