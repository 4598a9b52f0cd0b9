/*
 * Checks the presenter behind an agent's profile: the paged list of finished results, and the
 * routines with their run, pause and delete actions. Each test shows a chat through the shared
 * fixture, opens the profile on the fixture's model and then hands that model to the presenter.
 * Routines are put straight into the fixture's `routines` object, and the lists it records show
 * which requests got through the presenter.
 */
#include "NotchStateFixture.h"

#include "Home/Dock/WozzleProfilePresenter.h"

namespace velkin {
namespace {

using State = WozzleWork::State;

class WozzleProfilePresenterTest : public NotchStateTest {
protected:
    // An agent with `count` finished runs; the i-th made i % 4 files.
    QUuid showAgent(int count)
    {
        QList<ConversationMessage> messages;
        for (int i = 0; i < count; ++i) {
            WozzleWork work = fixture::work(State::Done, i);
            // Run 3 gets f0.txt to f2.txt and run 4 gets none, so the four newest of 25 runs cover
            // no file, several files and the singular.
            for (int file = 0; file < i % 4; ++file)
                work.files.append(WozzleFile(QStringLiteral("f%1.txt").arg(file), WozzleFile::Kind::Other));
            messages.append(fixture::runMessage(work, QStringLiteral("Result %1.").arg(i), i));
        }
        const QUuid chat = show(fixture::agentChat(messages));
        model.openProfile();
        presenter.setState(&model);
        return chat;
    }

    // Each call makes a new id, so tests compare ids taken from the copy they hold; they set its
    // running or paused state before handing it over.
    Routine routine(const QUuid& chat, const QString& title)
    {
        return Routine(QUuid::createUuid(), chat, QStringLiteral("account"), title, QStringLiteral("task"),
            RoutineSchedule { RoutineSchedule::Every { 24 } }, now());
    }

    WozzleProfilePresenter presenter;
};

TEST_F(WozzleProfilePresenterTest, ResultsShowTenAtATimeNewestFirstWithTheirFiles)
{
    showAgent(25);
    ASSERT_EQ(presenter.resultLines().size(), 10);
    EXPECT_EQ(presenter.resultLines()[0].firstLine, QStringLiteral("Result 24."));
    // Runs 24, 23, 22, 21 made 0, 3, 2 and 1 files.
    const QStringList files { presenter.resultLines()[0].files, presenter.resultLines()[1].files,
        presenter.resultLines()[2].files, presenter.resultLines()[3].files };
    EXPECT_EQ(files, QStringList({ QString(), QStringLiteral("3 files"), QStringLiteral("2 files"), QStringLiteral("1 file") }));
    EXPECT_TRUE(presenter.hasMoreResults());

    presenter.seeMore();
    EXPECT_EQ(presenter.resultLines().size(), 20);
    // The last page is a short one: 25 results show as 10, then 20, then 25, and only then is
    // there nothing more to see.
    presenter.seeMore();
    EXPECT_EQ(presenter.resultLines().size(), 25);
    EXPECT_FALSE(presenter.hasMoreResults());

    presenter.openResult(presenter.resultLines()[3].messageID);
    EXPECT_FALSE(model.isWozzleProfileOpen());
}

TEST_F(WozzleProfilePresenterTest, RoutinesOfferTheirButtonsAndAskBeforeOneGoes)
{
    const QUuid chat = showAgent(0);
    EXPECT_TRUE(presenter.routineLines().isEmpty());
    EXPECT_TRUE(presenter.emptyText().contains(presenter.name())) << presenter.emptyText().toStdString();

    Routine running = routine(chat, QStringLiteral("Morning news"));
    running.runningTaskID = QStringLiteral("task-1");
    Routine paused = routine(chat, QStringLiteral("Weekly digest"));
    paused.pause = RoutinePause::Failures;
    // The third routine belongs to a chat id made up on the spot, so only two of the three become
    // lines.
    routines->routines = { running, paused, routine(QUuid::createUuid(), QStringLiteral("Another agent's")) };
    presenter.setNow(now().addSecs(30));
    ASSERT_EQ(presenter.routineLines().size(), 2);
    EXPECT_TRUE(presenter.emptyText().isEmpty());
    EXPECT_FALSE(presenter.routineLines()[0].canRunNow);
    EXPECT_TRUE(presenter.routineLines()[1].canRunNow);
    EXPECT_TRUE(presenter.routineLines()[1].isPaused);

    // The first routine is already running, so its request must be dropped: only the paused one's
    // id is recorded.
    presenter.runNow(presenter.routineLines()[0].id);
    presenter.runNow(presenter.routineLines()[1].id);
    EXPECT_EQ(routines->runs, QList<QUuid>({ paused.id }));
    // One action serves both ways: it pauses the active routine and resumes the paused one.
    presenter.togglePause(presenter.routineLines()[0].id);
    presenter.togglePause(presenter.routineLines()[1].id);
    EXPECT_EQ(routines->pauses, QList<QUuid>({ running.id }));
    EXPECT_EQ(routines->resumes, QList<QUuid>({ paused.id }));

    presenter.askDelete(presenter.routineLines()[0].id);
    EXPECT_TRUE(presenter.isDeletePending());
    EXPECT_EQ(presenter.deleteQuestion(), QStringLiteral("Delete ‘Morning news’?"));
    EXPECT_EQ(presenter.deleteDetail(), presenter.name() + QStringLiteral(" stops doing it."));
    presenter.cancelDelete();
    EXPECT_FALSE(presenter.isDeletePending());
    EXPECT_TRUE(routines->removals.isEmpty());
    // Cancelling dropped the pending question, so the routine is asked about again before the
    // confirmation can remove it.
    presenter.askDelete(presenter.routineLines()[0].id);
    presenter.confirmDelete();
    EXPECT_EQ(routines->removals, QList<QUuid>({ running.id }));
}

} // namespace
} // namespace velkin
