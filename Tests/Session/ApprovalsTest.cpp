#include "Session/SessionHarness.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

PendingAppApproval emailBo(const QString& subject = QStringLiteral("Lunch"))
{
    PendingAppApproval pending;
    pending.goal = QStringLiteral("email Bo");
    pending.turnID = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    pending.history.recordFind(QStringLiteral("gmail"), QStringLiteral("send"), QStringLiteral("GMAIL_SEND"),
        FakeAppNames(AppDirectory::shared()));
    pending.action = QStringLiteral("GMAIL_SEND_EMAIL");
    pending.approval = { QStringLiteral("gmail"), QStringLiteral("Send email"),
        { { QStringLiteral("Subject"), subject } } };
    return pending;
}

// A typed turn whose apps run stops to ask for the user's yes; the chat of
// that turn.
QUuid askForApproval(SessionHarness& h, const PendingAppApproval& pending = emailBo())
{
    h.connectedApps = ConnectedApps { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } }, {} };
    h.model.pieces = { QStringLiteral("On it. [APPS:email Bo about lunch]") };
    h.runners.appsResult = { AppsRunResult::Outcome::Approving, pending.history, std::nullopt, pending };
    h.runners.whileRunningApps = [&h, pending](const AppsRun& run) -> QCoro::Task<void> {
        h.events.append(QStringLiteral("apps"));
        run.onApproval(pending);
        co_return;
    };
    h.coordinator().submitText(QStringLiteral("email Bo about lunch"));
    h.runners.whileRunningApps = nullptr;
    h.runners.appsResult = {};
    return h.chats().chats().first().id;
}

} // namespace

TEST(ApprovalsTest, AnActionWaitsOnItsCardAndTheChatSaysWhatIsAsked)
{
    SessionHarness h;
    const QUuid chatID = askForApproval(h);

    EXPECT_TRUE(h.coordinator().isWaitingForApproval());
    EXPECT_EQ(h.card.showing, emailBo().approval);
    EXPECT_EQ(h.approvalWaitingChanges, QList<bool> { true });
    EXPECT_EQ(h.chats().chat(chatID)->messages.last().text,
        emailBo().history.messageText(QStringLiteral("On it."), emailBo().chatText(h.appNames), 0));
    EXPECT_EQ(h.observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });
}

// The run asks only after the user has moved on to a newer turn.
TEST(ApprovalsTest, ARunOfAnOvertakenTurnPutsUpNoCard)
{
    SessionHarness h;
    h.connectedApps = ConnectedApps { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } }, {} };
    h.model.pieces = { QStringLiteral("On it. [APPS:email Bo about lunch]") };
    Gate asking;
    asking.close();
    h.runners.whileRunningApps = [&asking](const AppsRun& run) -> QCoro::Task<void> {
        co_await asking.pass();
        run.onApproval(emailBo());
    };
    h.coordinator().submitText(QStringLiteral("email Bo about lunch"));
    h.runners.whileRunningApps = nullptr;
    h.model.pieces = { QStringLiteral("Okay.") };
    h.coordinator().submitText(QStringLiteral("never mind"));
    asking.open();
    h.settle();

    EXPECT_EQ(h.card.showing, std::nullopt);
    EXPECT_FALSE(h.coordinator().isWaitingForApproval());
    EXPECT_TRUE(h.approvalWaitingChanges.isEmpty());
}

TEST(ApprovalsTest, NoOnTheCardIsNotedAndSaid)
{
    SessionHarness h;
    const QUuid chatID = askForApproval(h);
    h.player.played.clear();

    h.card.respond(false);

    EXPECT_FALSE(h.coordinator().isWaitingForApproval());
    EXPECT_EQ(h.card.hides, 1);
    EXPECT_EQ(h.chats().chat(chatID)->messages.last().text, QStringLiteral("You said no."));
    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("Okay, I won't.") });
    EXPECT_EQ(h.approvalWaitingChanges, (QList<bool> { true, false }));
}

TEST(ApprovalsTest, AnUnansweredApprovalTimesOutQuietly)
{
    SessionHarness h;
    const QUuid chatID = askForApproval(h);

    h.advance(299s);
    EXPECT_TRUE(h.coordinator().isWaitingForApproval());
    h.advance(1s);

    EXPECT_FALSE(h.coordinator().isWaitingForApproval());
    EXPECT_EQ(h.card.hides, 1);
    EXPECT_EQ(h.approvalWaitingChanges, (QList<bool> { true, false }));
    EXPECT_EQ(h.chats().chat(chatID)->messages.last().text, QStringLiteral("Didn't send it."));
    EXPECT_EQ(h.spoken(), QStringList { QStringLiteral("On it.") });

    // A yes on the card after that does nothing.
    h.card.respond(true);
    EXPECT_EQ(h.runners.appsRuns.size(), 1);
    EXPECT_EQ(h.observer.outcomes.size(), 1);
}

TEST(ApprovalsTest, YesOnTheCardRunsTheActionInATurnOfItsOwn)
{
    SessionHarness h;
    const QUuid chatID = askForApproval(h);
    h.stt.finishing.close();
    h.hold();
    ASSERT_EQ(h.coordinator().state(), SessionState::thinking());

    h.card.respond(true);
    h.stt.finishing.open();

    ASSERT_EQ(h.runners.appsRuns.size(), 2);
    const AppsRun& run = h.runners.appsRuns[1];
    EXPECT_EQ(run.start, (AppsRunStart { AppsRunStart::Approved { emailBo() } }));
    EXPECT_EQ(run.turnID, emailBo().turnID);
    // The turn that was thinking gave way and stays quiet.
    EXPECT_EQ(h.observer.outcomes,
        (QList<TurnOutcome> { TurnOutcome::Replied, TurnOutcome::Cancelled, TurnOutcome::Replied }));
    EXPECT_EQ(h.actingChanges, (QList<bool> { true, false, true, false }));
    EXPECT_EQ(h.model.requests.size(), 1);
    EXPECT_EQ(h.chats().chat(chatID)->messages.last().role, ConversationMessage::Role::Assistant);
    EXPECT_EQ(h.coordinator().state(), SessionState::idle());
}

// A turn that began while an approval waited may be the user's answer to it.
TEST(ApprovalsTest, ASpokenAnswerDecidesTheWaitingAction)
{
    const struct {
        const char* name;
        QString transcript;
        QString reply;
        std::optional<AppsRunStart> start;
        QStringList chatTail;
        QStringList spoken;
        bool isWaiting;
    } cases[] = {
        { "yes", QStringLiteral("yes send it"), QStringLiteral("Sending it. [APPROVE:yes]"),
            AppsRunStart { AppsRunStart::Approved { emailBo() } },
            { QStringLiteral("yes send it"), QStringLiteral("Sending it.") }, { QStringLiteral("Sending it.") }, false },
        { "a change", QStringLiteral("make it Friday"), QStringLiteral("Changing it. [APPROVE:change]"),
            AppsRunStart { AppsRunStart::Changed { emailBo(), QStringLiteral("make it Friday") } },
            { QStringLiteral("make it Friday"), QStringLiteral("Changing it.") }, { QStringLiteral("Changing it.") },
            false },
        { "no", QStringLiteral("no"), QStringLiteral("Fine. [APPROVE:no]"), std::nullopt,
            { QStringLiteral("no"), QStringLiteral("Okay, I won't.") },
            { QStringLiteral("Fine."), QStringLiteral("Okay, I won't.") }, false },
        { "something else", QStringLiteral("what's the weather"), QStringLiteral("Sunny."), std::nullopt,
            { QStringLiteral("what's the weather"), QStringLiteral("Sunny."), QStringLiteral("note: Didn't send it.") },
            { QStringLiteral("Sunny.") }, false },
        { "a hold phrase", QStringLiteral("wait"), QStringLiteral("Holding. [APPROVE:yes]"), std::nullopt,
            { QStringLiteral("wait"), QStringLiteral("Holding.") }, { QStringLiteral("Holding.") }, true },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        SessionHarness h;
        askForApproval(h);
        h.player.played.clear();
        h.model.pieces = { example.reply };
        h.transcription.transcript = example.transcript;

        h.hold();

        ASSERT_EQ(h.model.requests.size(), 2);
        EXPECT_EQ(h.model.requests[1].purpose, ChatPurpose::followUp(emailBo().turnID));
        EXPECT_EQ(h.runners.appsRuns.size(), example.start ? 2 : 1);
        if (example.start) {
            EXPECT_EQ(h.runners.appsRuns.last().start, *example.start);
        }
        EXPECT_EQ(h.coordinator().isWaitingForApproval(), example.isWaiting);
        EXPECT_EQ(h.spoken(), example.spoken);
        EXPECT_EQ(h.turnChat().mid(2), example.chatTail);
        EXPECT_EQ(h.observer.outcomes.last(), TurnOutcome::Replied);
    }
}

TEST(ApprovalsTest, AnAnswerToAnApprovalThatEndedMeanwhile)
{
    // Timed out while the user spoke: its line is what the user hears.
    {
        SessionHarness h;
        askForApproval(h);
        h.player.played.clear();
        h.model.pieces = { QStringLiteral("Sending. [APPROVE:yes]") };
        h.transcription.transcript = QStringLiteral("yes");
        h.hold(300s);

        EXPECT_EQ(h.runners.appsRuns.size(), 1);
        EXPECT_EQ(h.spoken(), (QStringList { QStringLiteral("Sending."), QStringLiteral("That one timed out; ask me again.") }));
        EXPECT_EQ(h.turnChat().mid(2), (QStringList { QStringLiteral("note: Didn't send it."), QStringLiteral("yes"),
                                             QStringLiteral("That one timed out; ask me again.") }));
    }
    // Dropped by someone else (as at sign-out) while the user spoke: the yes
    // sends nothing, and the chat says so after the reply.
    {
        SessionHarness h;
        askForApproval(h);
        h.model.pieces = { QStringLiteral("Sending it now. [APPROVE:yes]") };
        h.transcription.transcript = QStringLiteral("yes");
        h.stt.finishing.close();
        h.hold();
        h.coordinator().clearPendingApproval();
        h.stt.finishing.open();

        EXPECT_EQ(h.runners.appsRuns.size(), 1);
        EXPECT_EQ(h.turnChat().mid(2), (QStringList { QStringLiteral("note: Didn't send it."), QStringLiteral("yes"),
                                             QStringLiteral("Sending it now."), QStringLiteral("note: Didn't send it.") }));
        EXPECT_EQ(h.observer.outcomes.last(), TurnOutcome::Replied);
    }
}
