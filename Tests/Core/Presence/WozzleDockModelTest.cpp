#include "Core/Presence/WozzleDockModel.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;
using Status = WozzleDockStatus;

Chat docked(qint64 dockedSecondsIn)
{
    Chat chat = fixture::agentChat();
    chat.dockedAt = fixture::at(dockedSecondsIn);
    return chat;
}

QList<QUuid> ids(const QList<Chat>& chats)
{
    QList<QUuid> result;
    for (const Chat& chat : chats)
        result.append(chat.id);
    return result;
}

TEST(WozzleDockModelTest, FacesAreTheLatestDockedAgentsUpToSix)
{
    QList<Chat> chats;
    for (int i = 0; i < 7; ++i)
        chats.append(docked(i * 10));
    // Docked at the same instant as chats[6]: later in the list, so after it.
    Chat twin = docked(60);
    Chat archived = docked(1000);
    archived.archivedAt = fixture::at(1001);
    Chat undocked = fixture::agentChat();
    Chat plain = fixture::plainChat();
    plain.dockedAt = fixture::at(2000);
    chats += { twin, archived, undocked, plain };
    EXPECT_EQ(ids(WozzleDockModel::faces(chats)), ids({ chats[6], twin, chats[5], chats[4], chats[3], chats[2] }));
    EXPECT_TRUE(WozzleDockModel::faces({}).isEmpty());
}

TEST(WozzleDockModelTest, StatusWordsAreTheRawValues)
{
    const QStringList words { QStringLiteral("Done"), QStringLiteral("Has questions"), QStringLiteral("Working"),
        QStringLiteral("Waiting"), QStringLiteral("Needs you"), QStringLiteral("Didn't finish"), QStringLiteral("Stopped"),
        QStringLiteral("Ready") };
    for (const QString& word : words)
        EXPECT_EQ(WozzleDockModel::toString(*WozzleDockModel::statusFromString(word)), word);
    EXPECT_FALSE(WozzleDockModel::statusFromString(u"done"));
    EXPECT_FALSE(WozzleDockModel::statusFromString(u"Paused"));
}

TEST(WozzleDockModelTest, TheLatestRunDecidesWhetherTheFaceWorks)
{
    EXPECT_FALSE(WozzleDockModel::isWorking(fixture::agentChat()));
    const Chat chat
        = fixture::agentChat({ fixture::runMessage(State::Working), fixture::assistantMessage(QStringLiteral("note")) });
    EXPECT_EQ(WozzleDockModel::latestWork(chat), chat.messages[0]);
    EXPECT_TRUE(WozzleDockModel::isWorking(chat));
    EXPECT_TRUE(WozzleDockModel::isWorking(fixture::agentChat({ fixture::runMessage(State::Waiting) })));
    EXPECT_FALSE(WozzleDockModel::isWorking(
        fixture::agentChat({ fixture::runMessage(State::Working), fixture::runMessage(State::Done) })));
}

struct CardCase {
    const char* name;
    WozzleWork run;
    QString text;
    Status status;
    QString body;
    QStringList nextSteps;
    QStringList questions;
    QStringList files;
    bool canFollowUp;
};

WozzleWork withFiles(WozzleWork run, int count)
{
    for (int i = 1; i <= count; ++i)
        run.files.append(WozzleFile(QStringLiteral("file%1.html").arg(i)));
    return run;
}

TEST(WozzleDockModelTest, CardFollowsTheLatestRun)
{
    const QStringList four { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four") };
    const QStringList two { QStringLiteral("Which date?"), QStringLiteral("Who for?") };
    WozzleWork doneAsking = withFiles(fixture::work(State::Done), 2);
    doneAsking.nextSteps = four;
    doneAsking.questions = two;
    WozzleWork done = doneAsking;
    done.questions.clear();
    WozzleWork askingComputer = fixture::work(State::Working);
    askingComputer.computer = ComputerPermission { ComputerPermission::State::Asking, std::nullopt, std::nullopt };
    askingComputer.appActions
        = { { AppActionPermission::State::Asking, QStringLiteral("Slack"), QStringLiteral("Post"), {}, {} } };
    WozzleWork askingApp = askingComputer;
    askingApp.computer.reset();
    WozzleWork progressing = fixture::work(State::Working);
    progressing.progress = { QStringLiteral("Reading"), QStringLiteral("Writing") };
    progressing.computer = ComputerPermission { ComputerPermission::State::Allowed, std::nullopt, 2 };
    WozzleWork failed = withFiles(fixture::work(State::Failed), 1);
    failed.nextSteps = { QStringLiteral("Try again") };

    const CardCase cases[] = {
        { "done with questions", doneAsking, QStringLiteral("Drafted."), Status::Asking, QStringLiteral("Drafted."), {}, two,
            { QStringLiteral("file2.html"), QStringLiteral("file1.html") }, true },
        { "done", done, QStringLiteral("Drafted."), Status::Done, QStringLiteral("Drafted."), four.first(2), {},
            { QStringLiteral("file2.html"), QStringLiteral("file1.html") }, true },
        { "asking for the computer wins over an app", askingComputer, QString(), Status::Paused,
            QStringLiteral("Wants to use your computer."), {}, {}, {}, false },
        { "asking for an app", askingApp, QString(), Status::Paused, QStringLiteral("Wants to act in Slack."), {}, {}, {},
            false },
        { "working with progress", progressing, QString(), Status::Working, QStringLiteral("Allowed to use your computer"), {}, {}, {},
            false },
        { "working without progress", fixture::work(State::Working), QString(), Status::Working, QStringLiteral("Working…"), {},
            {}, {}, false },
        { "waiting", withFiles(fixture::work(State::Waiting), 2), QString(), Status::Waiting,
            QStringLiteral("Waiting for another Velkin to finish…"), {}, {}, {}, false },
        { "failed", failed, QStringLiteral("Something went wrong."), Status::Failed,
            QStringLiteral("Something went wrong. Try again."), {}, {}, { QStringLiteral("file1.html") }, true },
        { "stopped keeps its last three files, newest first", withFiles(fixture::work(State::Stopped), 5),
            QStringLiteral("Stopped."), Status::Stopped, QStringLiteral("Stopped."), {}, {},
            { QStringLiteral("file5.html"), QStringLiteral("file4.html"), QStringLiteral("file3.html") }, true },
    };
    for (const auto& c : cases) {
        // A later message without a run does not hide the run.
        const Chat chat = fixture::agentChat({ fixture::runMessage(State::Done, QStringLiteral("older")),
            fixture::runMessage(c.run, c.text), fixture::userMessage(QStringLiteral("thanks")) });
        const auto card = WozzleDockModel::card(chat);
        ASSERT_TRUE(card) << c.name;
        QStringList files;
        for (const WozzleFile& file : card->files)
            files.append(file.path);
        EXPECT_EQ(card->status, c.status) << c.name;
        EXPECT_EQ(card->body, c.body) << c.name;
        EXPECT_EQ(card->nextSteps, c.nextSteps) << c.name;
        EXPECT_EQ(card->questions, c.questions) << c.name;
        EXPECT_EQ(files, c.files) << c.name;
        EXPECT_EQ(card->canFollowUp, c.canFollowUp) << c.name;
        EXPECT_EQ(card->chatID, chat.id) << c.name;
    }
}

TEST(WozzleDockModelTest, ANewAgentIsReadyAndAPlainChatHasNoCard)
{
    const Chat chat = fixture::agentChat({ fixture::assistantMessage(QStringLiteral("Hi, I'm Scout.")) });
    const auto card = WozzleDockModel::card(chat);
    ASSERT_TRUE(card);
    EXPECT_EQ(*card,
        (WozzleDockCard { chat.id, QStringLiteral("Scout"), chat.wozzle->look, Status::Ready, QStringLiteral("Finds things."), {},
            {}, QUrl::fromLocalFile(QStringLiteral("/home/ada/Velkin/projects/agents/scout/")), {}, false }));
    EXPECT_FALSE(WozzleDockModel::card(fixture::plainChat()));
}

TEST(WozzleDockModelTest, HistoryListsDoneRunsNewestFirst)
{
    WozzleWork noFinish = fixture::work(State::Done);
    noFinish.finishedAt.reset();
    noFinish.questions = { QStringLiteral("?") };
    Chat chat = fixture::agentChat({
        fixture::runMessage(State::Done, QStringLiteral("\n\n  First line  \nSecond"), 0),
        fixture::runMessage(State::Failed, QStringLiteral("failed"), 100),
        fixture::runMessage(noFinish, QStringLiteral("\r\n\r\n"), 200),
        fixture::runMessage(State::Stopped, QStringLiteral("stopped"), 300),
        fixture::runMessage(State::Done, QString(), 400),
    });
    const QList<WozzleHistoryRow> rows = WozzleDockModel::history(chat);
    EXPECT_EQ(rows,
        QList<WozzleHistoryRow>({ { chat.messages[4].id, fixture::at(460), QString() },
            // Line breaks alone: the text itself; no finish time: the message's.
            { chat.messages[2].id, fixture::at(200), QStringLiteral("\r\n\r\n") },
            { chat.messages[0].id, fixture::at(60), QStringLiteral("First line") } }));
    for (int i = 0; i < 6; ++i)
        chat.messages.append(fixture::runMessage(State::Done, QString::number(i), 1000 + i));
    EXPECT_EQ(WozzleDockModel::history(chat).size(), 5);
    EXPECT_EQ(WozzleDockModel::history(chat).first().line, QStringLiteral("5"));
}

TEST(WozzleDockModelTest, MetaGivesTheElapsedTimeAndTheClockTime)
{
    const Calendar newYork(QTimeZone("America/New_York"));
    WozzleWork run = fixture::work(WozzleWork::State::Done);
    run.startedAt = QDateTime(QDate(2025, 3, 7), QTime(20, 2, 30), QTimeZone::utc());
    run.finishedAt = QDateTime(QDate(2025, 3, 7), QTime(20, 7, 0), QTimeZone::utc());
    EXPECT_EQ(WozzleDockModel::meta(run, newYork), QStringLiteral("4m 30s · 3:07 PM"));
    run.finishedAt.reset();
    EXPECT_EQ(WozzleDockModel::meta(run, newYork), std::nullopt);
}

} // namespace
} // namespace velkin
