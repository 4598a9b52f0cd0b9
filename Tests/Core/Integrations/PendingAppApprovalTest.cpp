/*
 * Checks how one pending app action is worded for the chat and for speech. Both start from the
 * same question; the chat lists every detail on its own line, while speech folds them into
 * sentences and leaves the body out.
 */
#include "Core/Integrations/PendingAppApproval.h"

#include "TestSupport/FakeAppNames.h"

#include <gtest/gtest.h>

using velkin::AppActionApproval;
using velkin::AppActionDetail;
using velkin::AppDirectory;
using velkin::PendingAppApproval;
using velkin::testing::FakeAppNames;

namespace {

// The action and app are fixed, so only the detail rows vary between cases.
PendingAppApproval pending(QList<AppActionDetail> details)
{
    PendingAppApproval approval;
    approval.action = QStringLiteral("GMAIL_SEND_EMAIL");
    approval.approval = AppActionApproval { QStringLiteral("gmail"), QStringLiteral("Send Email"), std::move(details) };
    return approval;
}

AppActionDetail row(const char* label, const char* value)
{
    return { QString::fromUtf8(label), QString::fromUtf8(value) };
}

} // namespace

TEST(PendingAppApprovalTest, WrittenAndSpokenQuestions)
{
    AppDirectory directory;
    const FakeAppNames names(directory);

    const auto full = pending({ row("To", "ann"), row("Subject", "Lunch"), row("Body", "See you"), row("Also To", "cc bob") });
    EXPECT_EQ(full.appName(names), u"Gmail");
    EXPECT_EQ(full.question(names), u"Can I send email in Gmail?");
    EXPECT_EQ(full.spokenQuestion(names), u"Can I send email in Gmail? To ann, subject Lunch. Also to cc bob. Say yes to go ahead.");
    EXPECT_EQ(full.chatText(names), u"Can I send email in Gmail?\nTo: ann\nSubject: Lunch\nBody: See you\nAlso To: cc bob");

    EXPECT_EQ(pending({}).spokenQuestion(names), u"Can I send email in Gmail? Say yes to go ahead.");
    EXPECT_EQ(pending({}).chatText(names), u"Can I send email in Gmail?");
    // Only the exact label "Also To" is moved into a closing sentence of its own. The lower-case
    // one stays among the ordinary rows, so "y" is spoken before "cc x".
    EXPECT_EQ(pending({ row("Also To", "cc x"), row("also to", "y"), row("Channel", "#a") }).spokenQuestion(names),
              u"Can I send email in Gmail? Also to y, channel #a. Also to cc x. Say yes to go ahead.");
}
