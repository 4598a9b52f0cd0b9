/*
 * Checks the wording shown or sent about actions in connected apps. `phrase` turns an action's
 * title into words that fit inside a sentence, the sentence builders put it together with an app
 * name, and `listing` writes out found actions with app names looked up through `FakeAppNames`.
 * The texts are compared exactly, down to spaces and line breaks.
 */
#include "Core/Integrations/AppActionCopy.h"

#include "TestSupport/FakeAppNames.h"

#include <gtest/gtest.h>

using velkin::AppActionDetail;
using velkin::AppActionInfo;
using velkin::AppDirectory;
using velkin::testing::FakeAppNames;
namespace AppActionCopy = velkin::AppActionCopy;

TEST(AppActionCopyTest, PhraseLowersOnlyPlainCapitalisedWords)
{
    // A word is lowered only if nothing after its first letter is a capital, so "Issue" changes
    // while "GitHub" and "URL" stay. A single capital counts as plain, letters outside ASCII
    // follow the same rule, and double or trailing spaces are kept.
    const std::pair<const char*, const char*> cases[] = {
        { "Send Email", "send email" },
        { "Create GitHub Issue", "create GitHub issue" },
        { "A", "a" },
        { "Get URL", "get URL" },
        { "Add  2nd  Label ", "add  2nd  label " },
        { "Éditer Note", "éditer note" },
        { "already lower", "already lower" },
        { "", "" },
        { "Σ Ωmega", "σ ωmega" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(AppActionCopy::phrase(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST(AppActionCopyTest, SentencesAroundAppsAndActions)
{
    const QString gmail = QStringLiteral("Gmail");
    const QString send = QStringLiteral("Send Email");
    EXPECT_EQ(AppActionCopy::question(send, gmail), u"Can I send email in Gmail?");
    // Joined in order, the parts must give the same text as `question`. The outer parentheses stop
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(AppActionCopy::questionParts(send, gmail),
              (AppActionCopy::QuestionParts { QStringLiteral("Can I "), QStringLiteral("send email"),
                                              QStringLiteral(" in "), gmail, QStringLiteral("?") }));
    EXPECT_EQ(AppActionCopy::allowedLine(send, gmail), u"Allowed: send email in Gmail");
    EXPECT_EQ(AppActionCopy::deniedLine(send, gmail), u"You said no to send email in Gmail");
    EXPECT_EQ(AppActionCopy::wantsToAct(gmail), u"Wants to act in Gmail.");
    EXPECT_EQ(AppActionCopy::notConnected(gmail),
              QString::fromUtf8("Gmail isn't connected. Ask the user to connect it in Settings › Integrations."));
    EXPECT_EQ(AppActionCopy::reconnect(gmail),
              QString::fromUtf8("Gmail needs the user to sign in again in Settings › Integrations."));
    // Account labels are joined with a comma in the order given.
    EXPECT_EQ(AppActionCopy::needsAccount(gmail, { QStringLiteral("Work"), QStringLiteral("Home") }),
              u"Gmail has several accounts (Work, Home) and the message didn't say which to use for this. "
              u"Don't guess: ask the user which one in your last message.");
    EXPECT_EQ(AppActionCopy::detailLine(AppActionDetail { QStringLiteral("To"), QStringLiteral("ann@example.com") }),
              u"To: ann@example.com");
}

TEST(AppActionCopyTest, ListingOfFoundActions)
{
    AppDirectory directory;
    // Gives the slug `mcp_notes` a title, so the listing can show "My Notes" instead of the slug.
    directory.replace({ { QStringLiteral("mcp_notes"), QStringLiteral("My Notes") } });
    const FakeAppNames names(directory);
    EXPECT_EQ(AppActionCopy::listing({}, names), u"No matching actions in the user's connected apps.");

    // Each entry leaves out something different. Without a description the colon goes too, and the
    // accounts line appears for two labels but not for one or none. The inputs line stays even
    // when it is empty, and `trello`, which has no title here, is shown as its slug.
    const QList<AppActionInfo> actions {
        { QStringLiteral("GMAIL_SEND_EMAIL"), QStringLiteral("gmail"), QStringLiteral("Send Email"), QStringLiteral("Sends an email."),
          QStringLiteral("to, subject, body"), { QStringLiteral("Work"), QStringLiteral("Home") } },
        { QStringLiteral("MCP_NOTES_SEARCH"), QStringLiteral("mcp_notes"), QStringLiteral("Search"), QString(),
          QStringLiteral("{\"type\":\"object\"}"), { QStringLiteral("Only") } },
        { QStringLiteral("TRELLO_ADD_CARD"), QStringLiteral("trello"), QStringLiteral("Add Card"), QStringLiteral("Adds a card."),
          QString(), {} },
    };
    // A blank line separates entries, and nothing follows the last one.
    EXPECT_EQ(AppActionCopy::listing(actions, names),
              QString::fromUtf8("GMAIL_SEND_EMAIL — Send Email (Gmail): Sends an email.\nInputs: to, subject, body\nAccounts: Work, Home\n\n"
                                "MCP_NOTES_SEARCH — Search (My Notes)\nInputs: {\"type\":\"object\"}\n\n"
                                "TRELLO_ADD_CARD — Add Card (trello): Adds a card.\nInputs: "));
}
