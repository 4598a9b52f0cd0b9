/*
 * Drives the notch's model through an agent's page: its results, routines, proposals, next steps
 * and permission answers. A test puts a chat on screen with show(), calls the model as the page
 * would, then reads the model's own state or the lists that the fixture's routines, dispatcher and
 * gates keep of the calls they got. Calls act on the chat shown last, so show() has to come before
 * the call under test. The order inside a test matters too, since those lists grow over the whole
 * test and are compared as wholes.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

using State = WozzleWork::State;
using namespace Qt::StringLiterals;

// The agent carries both kinds of proposal at once, because accepting the routine also changes the
// list of suggested messages.
Chat agentWithProposal(QStringList suggestions)
{
    WozzleProfile agent = fixture::profile();
    agent.suggestions = std::move(suggestions);
    agent.routineSuggestion = WozzleRoutineSuggestion { QStringLiteral("Morning news"),
        QStringLiteral("Summarise the news"), RoutineSchedule { RoutineSchedule::Every { 24 } } };
    return fixture::agentChat({}, agent);
}

TEST_F(NotchStateTest, TheProfileOpensOnItsFirstResultsWithTheEditorClosed)
{
    show(fixture::agentChat());
    model.openProfile();
    model.openLookEditor();
    // Two presses add 20 to the first 10 results. Reopening has to drop both that count and the
    // open editor, which is why both are changed before the page closes.
    model.showMoreResults();
    model.showMoreResults();
    EXPECT_EQ(model.resultsShown(), 30);
    model.closeProfile();
    model.openProfile();
    EXPECT_EQ(model.resultsShown(), 10);
    EXPECT_FALSE(model.isLookEditorOpen());
}

TEST_F(NotchStateTest, AResultBeforeTheLoadedPartLoadsBackToIt)
{
    QList<ConversationMessage> messages;
    // The index is passed on as text and as number, so that each run differs from the others.
    for (int i = 0; i < 150; ++i)
        messages.append(fixture::runMessage(State::Done, QString::number(i), i));
    const Chat chat = fixture::agentChat(messages);
    show(chat);
    model.openProfile();
    model.openResult(chat.messages.at(20).id);
    EXPECT_EQ(model.windowStart(chat), 20);
    EXPECT_FALSE(model.isWozzleProfileOpen());
    EXPECT_EQ(model.scrollToMessageID(), chat.messages.at(20).id);

    // The spy starts after the first jump, whose change of the window it must not count. The
    // window now begins at 20, so message 120 is inside it, and the new random id matches no
    // message; neither may move the window.
    QSignalSpy windows(&model, &NotchState::chatOldestLoadedChanged);
    model.openResult(chat.messages.at(120).id);
    model.openResult(QUuid::createUuid());
    EXPECT_EQ(windows.count(), 0) << "already loaded, or not in the chat";
    EXPECT_FALSE(model.isWozzleProfileOpen());
}

TEST_F(NotchStateTest, ARoutineIsDeletedOnlyAfterItsConfirmation)
{
    const QUuid routine = QUuid::createUuid();
    // Nothing is pending yet, so this must remove nothing. The single entry in removals below
    // proves it together with the real confirmation.
    model.confirmDeleteRoutine();
    model.requestDeleteRoutine(routine);
    model.confirmDeleteRoutine();
    EXPECT_EQ(routines->removals, QList { routine });

    // With the routines service gone, confirming can delete nothing but must still clear the
    // pending id.
    model.services().routines.reset();
    model.requestDeleteRoutine(routine);
    model.confirmDeleteRoutine();
    EXPECT_FALSE(model.pendingDeleteRoutineID());
}

TEST_F(NotchStateTest, AnAcceptedProposalLeavesTwoSuggestedMessages)
{
    const QUuid chat = show(agentWithProposal({ u"a"_s, u"b"_s, u"c"_s, u"d"_s }));
    // A refused try keeps the proposal, so that it can be accepted again. It is recorded all the
    // same: accepted holds two entries at the end, and the second, at index 1, is the one that
    // worked.
    routines->accepts = false;
    model.acceptRoutineSuggestion();
    EXPECT_TRUE(store->chat(chat)->wozzle->routineSuggestion) << "a routine that could not be made";

    routines->accepts = true;
    model.acceptRoutineSuggestion();
    const WozzleProfile agent = *store->chat(chat)->wozzle;
    EXPECT_FALSE(agent.routineSuggestion);
    EXPECT_EQ(agent.suggestions, (QStringList { u"a"_s, u"b"_s }));
    ASSERT_EQ(routines->accepted.size(), 2);
    EXPECT_EQ(routines->accepted[1].second, chat);

    // Of four suggestions the first two were kept; a list that already has two must come through
    // whole.
    const QUuid few = show(agentWithProposal({ u"a"_s, u"b"_s }));
    model.acceptRoutineSuggestion();
    EXPECT_EQ(store->chat(few)->wozzle->suggestions, (QStringList { u"a"_s, u"b"_s }));
}

struct StepCase {
    const char* name;
    State state;
    QString step;
    bool byRoutine;
    // What the chip does: "routine" runs it again, "retry" retries the
    // chat's last request, "send" sends the chip's text.
    const char* action;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by it, instead of
// dumping the struct's bytes.
void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.name;
}

class NotchNextStepTest : public NotchStateTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(NotchNextStepTest, TryAgainUnderAFailedRunRetriesAndAnyOtherChipIsAMessage)
{
    const StepCase step = GetParam();
    const QUuid chat = show(fixture::agentChat());
    WozzleWork work = fixture::work(step.state);
    // Without a routineID the run counts as a plain one, and the same chip goes to the dispatcher.
    if (step.byRoutine)
        work.routineID = QUuid::createUuid();
    model.tapNextStep(step.step, work);

    const QString action = QString::fromLatin1(step.action);
    // Each of the three expected lists is empty unless the case names its action, so a case also
    // proves that the tap took no second path.
    EXPECT_EQ(routines->runs, action == u"routine" ? QList { *work.routineID } : QList<QUuid>());
    EXPECT_EQ(dispatcher->retries, action == u"retry" ? QList { chat } : QList<QUuid>());
    const QStringList sent = action == u"send" ? QStringList { step.step } : QStringList();
    QStringList texts;
    for (const auto& message : dispatcher->messages)
        texts.append(message.text);
    EXPECT_EQ(texts, sent);
}

// Only the exact text under a failed run retries: another state, a small "t" or a doubled space
// turns the chip into an ordinary message.
INSTANTIATE_TEST_SUITE_P(Steps, NotchNextStepTest,
    ::testing::Values(StepCase { "failedRoutine", State::Failed, QStringLiteral("Try again"), true, "routine" },
        StepCase { "failedRun", State::Failed, QStringLiteral("Try again"), false, "retry" },
        StepCase { "doneRun", State::Done, QStringLiteral("Try again"), false, "send" },
        StepCase { "otherCase", State::Failed, QStringLiteral("try again"), false, "send" },
        StepCase { "otherSpacing", State::Failed, QStringLiteral("Try  again"), false, "send" },
        StepCase { "anyStep", State::Done, QStringLiteral("Make it shorter"), false, "send" }));

TEST_F(NotchStateTest, TheTourRefusesWhatWouldReachTheAgent)
{
    show(agentWithProposal({}));
    model.setHomeTourRunning(true);
    model.sendToWozzle(QStringLiteral("hello"));
    model.acceptRoutineSuggestion();
    model.tapNextStep(QStringLiteral("Try again"), fixture::work(State::Failed));
    // One refusal for each of the three calls, and none of them got as far as the dispatcher or
    // the routines.
    EXPECT_EQ(refusals.size(), 3);
    EXPECT_TRUE(dispatcher->messages.isEmpty());
    EXPECT_TRUE(dispatcher->retries.isEmpty());
    EXPECT_TRUE(routines->accepted.isEmpty());
}

TEST_F(NotchStateTest, AllowAnswersGoToTheChatOnScreen)
{
    // With no chat on screen there is nobody to answer for, and the answer is dropped rather than
    // kept for the next chat.
    model.answerComputer(true);
    EXPECT_TRUE(computerGate->answers.isEmpty());
    const QUuid chat = show(fixture::agentChat());
    // The two answers differ, so that a mix-up of the two gates would show.
    model.answerComputer(false);
    model.answerAppAction(true);
    EXPECT_EQ(computerGate->answers, (QList<QPair<QUuid, bool>> { { chat, false } }));
    EXPECT_EQ(appActionGate->answers, (QList<QPair<QUuid, bool>> { { chat, true } }));
}

} // namespace
} // namespace velkin
