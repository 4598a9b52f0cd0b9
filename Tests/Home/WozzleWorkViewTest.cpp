/*
 * Checks how one agent run appears in its chat: first through the presenter's texts, lists and
 * answers, then by drawing the view itself. `present` stores a run as the only message of an agent
 * chat and points the presenter at it; a test that changes its run calls `present` again to have
 * the change shown. The agent's folder is a temporary directory, so the tests can create, delete
 * and link the files a run names. What the user answers or taps is read back from the fixture's
 * gates, dispatcher and store.
 */
#include "NotchStateFixture.h"

#include "Core/Support/UuidText.h"
#include "Home/Chat/ChatPagePresenter.h"
#include "Home/Dock/WozzleWorkPresenter.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ViewChecks.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

namespace velkin {
namespace {

using State = WozzleWork::State;
using AllowCard = WozzleWorkPresenter::AllowCard;
using namespace Qt::StringLiterals;

// An agent's run in its chat, as the chat page shows it.
class WozzleWorkViewTest : public NotchStateTest {
protected:
    // The presenter of the one run of an agent chat holding `run`.
    WozzleWorkPresenter& present(const WozzleWork& run, const QString& text = u"Shipped it."_s)
    {
        // The agent works in the temporary folder, so a file name in a run, such as report.pdf,
        // stands for a file the test can create there.
        WozzleProfile agent = fixture::profile();
        agent.folderPath = folder.path();
        const Chat chat = fixture::agentChat({ fixture::runMessage(run, text) }, agent);
        // Both ids are replaced on each call, so a check made after a second `present` looks at
        // the newest chat and message, not the first.
        chatID = show(chat);
        messageID = chat.messages.first().id;
        presenter.setState(&model);
        presenter.setMessageID(UuidText::format(messageID));
        return presenter;
    }

    // The texts of the listed progress lines, in row order, read by role name as a QML delegate
    // would read them; empty while the list is closed.
    QStringList lines()
    {
        QStringList shown;
        // Within this method `model` is the presenter's list and hides the fixture's model of the
        // same name.
        QAbstractItemModel& model = *presenter.lines();
        for (int row = 0; row < model.rowCount(); ++row)
            shown.append(model.data(model.index(row, 0), model.roleNames().key("line")).toString());
        return shown;
    }

    QTemporaryDir folder;
    QUuid chatID;
    QUuid messageID;
    WozzleWorkPresenter presenter;
};

TEST_F(WozzleWorkViewTest, AWorkingRunShowsItsLatestLineUntilTheListIsOpened)
{
    WozzleWork run = fixture::work(State::Working);
    present(run);
    EXPECT_EQ(presenter.statusText(), u"Starting…"_s);
    EXPECT_TRUE(presenter.statusPulses());
    EXPECT_TRUE(presenter.progressLabel().isEmpty());

    // With progress to show, the newest message takes the place of the starting text, while the
    // label counts all three.
    run.progress = { u"Searched the web for prices"_s, u"Running npm test"_s, u"Wrote notes.md"_s };
    present(run);
    EXPECT_EQ(presenter.progressLabel(), u"3 progress messages"_s);
    EXPECT_EQ(presenter.statusText(), u"Wrote notes.md"_s);
    EXPECT_TRUE(lines().isEmpty());

    presenter.toggleProgress();
    EXPECT_TRUE(presenter.isExpanded());
    EXPECT_EQ(lines(), run.progress);
    EXPECT_TRUE(presenter.statusText().isEmpty()) << "the open list replaces the status line";
    QAbstractItemModel& listed = *presenter.lines();
    // The symbol follows from the line's wording: the first line, about a web search, gets the
    // globe.
    EXPECT_EQ(listed.data(listed.index(0, 0), listed.roleNames().key("symbol")).toString(), u"globe"_s);

    run.progress = { u"Opened the page"_s };
    run.state = State::Done;
    present(run);
    EXPECT_EQ(presenter.progressLabel(), u"1 progress message"_s);
}

TEST_F(WozzleWorkViewTest, TheComputerQuestionComesFirstAndItsAnswerGoesToTheRightGate)
{
    WozzleWork run = fixture::work(State::Working);
    // The angle brackets in the app's name test the escaping: the question is rich text with its
    // own bold tags, so a raw <Work> would be taken for markup.
    run.appActions = { AppActionPermission { .app = u"Gmail <Work>"_s, .name = u"send_email"_s } };
    present(run);
    EXPECT_EQ(presenter.allowCard(), AllowCard::AppAction);
    EXPECT_TRUE(presenter.question().contains(u"in <b>Gmail &lt;Work&gt;</b>?"_s)) << qPrintable(presenter.question());
    presenter.answer(false);
    EXPECT_EQ(appActionGate->answers, (QList<QPair<QUuid, bool>> { { chatID, false } }));

    // The app action is still set here, so both permissions wait at once; the computer's is asked
    // first and the answer must reach the computer gate.
    run.computer = ComputerPermission { .app = u"Safari"_s };
    present(run);
    EXPECT_EQ(presenter.allowCard(), AllowCard::Computer);
    EXPECT_EQ(presenter.question(), u"Can I use your computer? I'll click and type in <b>Safari</b>, in the background."_s);
    presenter.answer(true);
    EXPECT_EQ(computerGate->answers, (QList<QPair<QUuid, bool>> { { chatID, true } }));

    // Without an app name the question drops the whole "in …" part instead of leaving an empty
    // bold gap.
    run.computer = ComputerPermission {};
    present(run);
    EXPECT_EQ(presenter.question(), u"Can I use your computer? I'll click and type in the background."_s);
}

TEST_F(WozzleWorkViewTest, AFinishedRunShowsQuestionsOrNextStepsAndItsFiles)
{
    QFile report(QDir(folder.path()).filePath(u"report.pdf"_s));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    // The link sits inside the agent's folder but leads out of it, so it must count as missing
    // even where its target exists.
    QFile::link(u"/etc/hostname"_s, QDir(folder.path()).filePath(u"escape.txt"_s));
    WozzleWork run = fixture::work(State::Done);
    // Four entries with report.pdf twice give three rows: 0 is the PDF, 1 was never created and 2
    // is the link.
    run.files = { WozzleFile(u"report.pdf"_s), WozzleFile(u"gone.png"_s), WozzleFile(u"escape.txt"_s),
        WozzleFile(u"report.pdf"_s) };
    run.nextSteps = { u"Make it shorter"_s };
    // Questions and next steps are both set, to show that the questions win; clearing them further
    // down brings the next step back.
    run.questions = { u"Who is it for?"_s };
    present(run);
    EXPECT_EQ(presenter.questionsHeader(), u"ONE QUESTION"_s);
    EXPECT_TRUE(presenter.nextSteps().isEmpty()) << "a question waits, so no next step";
    EXPECT_FALSE(presenter.meta().isEmpty());

    QAbstractItemModel& files = *presenter.files();
    const auto role = [&](int row, const char* name) { return files.data(files.index(row, 0), files.roleNames().key(name)); };
    ASSERT_EQ(files.rowCount(), 3) << "each file once";
    EXPECT_EQ(role(0, "kindLine").toString(), u"PDF · Open"_s);
    EXPECT_TRUE(role(0, "exists").toBool());
    for (int row : { 1, 2 }) {
        EXPECT_EQ(role(row, "kindLine").toString(), u"Moved or deleted"_s);
        EXPECT_FALSE(role(row, "exists").toBool());
    }
    // The two refused files are tried before the good one, so a side panel still without a file
    // proves that neither of them opened.
    presenter.openFile(2);
    presenter.openFile(1);
    EXPECT_FALSE(store->chat(chatID)->sidePanelFile.has_value());
    presenter.openFile(0);
    EXPECT_EQ(store->chat(chatID)->sidePanelFile, u"report.pdf"_s) << "a PDF opens in the side panel";

    run.questions.clear();
    present(run);
    EXPECT_EQ(presenter.nextSteps(), run.nextSteps);
    // A text that is not among the offered steps is dropped, which leaves exactly one message from
    // the two taps.
    presenter.tapNextStep(u"Not offered"_s);
    presenter.tapNextStep(u"Make it shorter"_s);
    ASSERT_EQ(dispatcher->messages.size(), 1);
    EXPECT_EQ(dispatcher->messages[0].text, u"Make it shorter"_s);
}

// A file deleted, or replaced by a link out of the agent's folder, while the
// run shows says so at once and opens nothing.
TEST_F(WozzleWorkViewTest, AFileGoneOrReplacedByALinkWhileShownSaysSoAndOpensNothing)
{
    const QDir dir(folder.path());
    WozzleWork run = fixture::work(State::Done);
    for (const QString& name : { u"report.pdf"_s, u"notes.txt"_s }) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        run.files.append(WozzleFile(name));
    }
    present(run);
    QAbstractItemModel& files = *presenter.files();
    const auto kindLine = [&](int row) {
        return files.data(files.index(row, 0), files.roleNames().key("kindLine")).toString();
    };
    // Both files must first read as present; otherwise the later "Moved or deleted" would prove
    // nothing about the change.
    ASSERT_EQ(kindLine(1), u"TXT file · Open"_s);
    const QList<std::pair<int, std::function<void()>>> changes {
        { 0, [&] { QFile::remove(dir.filePath(u"report.pdf"_s)); } },
        { 1, [&] {
             // The file has to go first, since QFile::link does not overwrite an existing entry.
             QFile::remove(dir.filePath(u"notes.txt"_s));
             QFile::link(u"/etc/hostname"_s, dir.filePath(u"notes.txt"_s));
         } },
    };
    for (const auto& [row, change] : changes) {
        change();
        // The presenter isn't told of the change: the row is asked again while the event loop
        // runs, until it reads differently or the wait ends.
        EXPECT_TRUE(runUntil([&] { return kindLine(row) == u"Moved or deleted"_s; })) << row;
        presenter.openFile(row);
    }
    EXPECT_FALSE(store->chat(chatID)->sidePanelFile.has_value());
}

TEST_F(WozzleWorkViewTest, AFailedRunRetriesFromItsChipAndAStoppedRunOffersNothing)
{
    WozzleWork run = fixture::work(State::Failed);
    run.nextSteps = { u"Try again"_s };
    present(run, u"Something went wrong. Try again."_s);
    EXPECT_EQ(presenter.runState(), WozzleWorkPresenter::RunState::Failed);
    // The same tap that sends a message after a finished run is recorded as a retry of the chat
    // after a failed one.
    presenter.tapNextStep(u"Try again"_s);
    EXPECT_EQ(dispatcher->retries, QList { chatID });

    // The run still carries its "Try again" step, so the empty list comes from the stopped state
    // and not from missing data.
    run.state = State::Stopped;
    present(run, u"Stopped."_s);
    EXPECT_TRUE(presenter.nextSteps().isEmpty());
    EXPECT_EQ(presenter.text(), u"Stopped."_s);
}

TEST_F(WozzleWorkViewTest, AHundredThousandLinesListOnlyTheNewest)
{
    WozzleWork run = fixture::work(State::Working);
    for (int i = 0; i < 100000; ++i)
        run.progress.append(u"Line %1"_s.arg(i));
    present(run);
    presenter.toggleProgress();
    EXPECT_EQ(presenter.progressLabel(), u"100000 progress messages"_s);
    const QStringList listed = lines();
    ASSERT_EQ(listed.size(), 500);
    EXPECT_EQ(listed.last(), u"Line 99999"_s);
}

TEST_F(WozzleWorkViewTest, TheViewDrawsEveryStateWithoutAWarning)
{
    // A real image on disk gives the finished run one file that exists, next to gone.md, which
    // doesn't, so both kinds of file are drawn.
    QImage hero(40, 40, QImage::Format_RGB32);
    hero.fill(QColor(220, 20, 20));
    ASSERT_TRUE(hero.save(QDir(folder.path()).filePath(u"hero.png"_s)));
    QQmlEngine engine;
    // Collects the engine's warnings over all three states; they are compared once, after the
    // loop.
    QmlWarnings warnings(engine);
    FrameClock frames(clock);
    ChatPagePresenter page;

    WozzleWork done = fixture::work(State::Done);
    done.progress = { u"Searched the web for launch emails"_s, u"Wrote launch-email.md"_s };
    done.files = { WozzleFile(u"hero.png"_s), WozzleFile(u"gone.md"_s) };
    done.questions = { u"What's the product called?"_s, u"Who is the email for?"_s };
    WozzleWork asking = fixture::work(State::Working);
    asking.progress = { u"Looking in Gmail"_s };
    asking.appActions = { AppActionPermission { .app = u"Gmail"_s,
        .name = u"send_email"_s,
        .details = { AppActionDetail { u"To"_s, u"team@example.com"_s } } } };
    WozzleWork failed = fixture::work(State::Failed);
    failed.nextSteps = { u"Try again"_s, u"A rather long next step that goes on and on"_s };

    for (const WozzleWork& run : { done, asking, failed }) {
        present(run, u"The launch email is ready: see https://example.com."_s);
        // The page presenter takes the model after `present` has shown the new chat, in each
        // round, before the view is made with both.
        page.setState(&model);
        auto item = Views::make(engine, u"Home"_s, u"WozzleWorkView"_s,
            { { u"state"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(&frames) },
                { u"page"_s, QVariant::fromValue(&page) }, { u"messageID"_s, UuidText::format(messageID) } });
        item->setSize({ 420, 640 });
        const QImage picture = OffscreenSnapshot::grab(std::move(item), { QSize(420, 640), 1, QColor(0x1E, 0x1E, 0x1E) });
        // Each state draws its first line of text at the top.
        int inked = 0;
        // Counts the pixels that differ from the background given to the snapshot, in the top left
        // 200 by 24; more than 100 of those 4800 must be drawn on.
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 200; ++x)
                inked += picture.pixelColor(x, y) != QColor(0x1E, 0x1E, 0x1E) ? 1 : 0;
        }
        EXPECT_GT(inked, 100) << int(run.state);
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
