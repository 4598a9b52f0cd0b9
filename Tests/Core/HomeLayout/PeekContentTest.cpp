/*
 * Checks how a list of chats becomes the rows of a peek, and how files, app counts and heights are
 * worked out for it. The row tests pass chats in mixed order and compare the whole resulting list,
 * so both filtering and sorting are covered. The file tests build agent chats out of runs with
 * chosen finish times and pass newestFiles a predicate that decides which files exist, which keeps
 * them off the disk.
 */
#include "Core/HomeLayout/PeekContent.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {

// Makes a failed comparison print readable rows. It sits outside the unnamed namespace because
// GoogleTest finds it by argument-dependent lookup, which does not look in there.
static void PrintTo(const PeekRow& row, std::ostream* out)
{
    switch (row.kind()) {
    case PeekRow::Kind::Suggestions:
        *out << "suggestions";
        return;
    case PeekRow::Kind::Apps:
        *out << "apps";
        return;
    case PeekRow::Kind::Chat:
        *out << "chat " << row.chatID()->toString(QUuid::WithoutBraces).toStdString();
        return;
    }
}

namespace {

using fixture::agentChat;
using fixture::at;
using fixture::plainChat;
using State = WozzleWork::State;
using namespace Qt::StringLiterals;

Chat pinned(Chat chat, qint64 secondsIn)
{
    chat.pinnedAt = at(secondsIn);
    return chat;
}

TEST(PeekContentTest, SuggestionsFirstAppsLastAndOnlyPinnedChatsOrAgentsBetween)
{
    const Chat plain = plainChat({ fixture::userMessage(QStringLiteral("hi"), 50) });
    const Chat pinnedLater = pinned(plainChat(), 3600);
    const Chat pinnedEarlier = pinned(plainChat(), 0);
    Chat archivedPinned = pinned(plainChat(), 10);
    archivedPinned.archivedAt = at(20);
    // An agent the user has written to comes after one they have not, however recent.
    const Chat toldAgent = agentChat({ fixture::userMessage(QStringLiteral("go"), 900) });
    const Chat freshAgent = agentChat({ fixture::assistantMessage(QStringLiteral("hello"), 10) });
    // The order is mixed on purpose: pinned chats must come out by ascending pin time, 0 before
    // 3600, while the plain chat and the archived one drop out even though the latter is pinned.
    const QList<Chat> chats { plain, toldAgent, pinnedLater, archivedPinned, freshAgent, pinnedEarlier };

    EXPECT_EQ(PeekContent::rows(chats, true),
        (QList<PeekRow> { PeekRow::suggestions(), PeekRow::chat(pinnedEarlier.id), PeekRow::chat(pinnedLater.id),
            PeekRow::chat(freshAgent.id), PeekRow::chat(toldAgent.id), PeekRow::apps() }));
    EXPECT_EQ(PeekContent::rows({}, false), QList<PeekRow> { PeekRow::apps() });
    EXPECT_EQ(PeekContent::rows({}, true), (QList<PeekRow> { PeekRow::suggestions(), PeekRow::apps() }));
}

// Each card is an offset and a tilt. Offsets grow by 12 from 0, and tilts step by 8 so that the
// last card has 8; with three cards that gives -8, 0, 8.
TEST(PeekContentTest, APileFansOutAtMostThreeCardsTheLastTiltedRight)
{
    using Cards = QList<PeekContent::PileCard>;
    EXPECT_EQ(PeekContent::pile(0), Cards());
    EXPECT_EQ(PeekContent::pile(1), (Cards { { 0, 8 } }));
    EXPECT_EQ(PeekContent::pile(2), (Cards { { 0, 0 }, { 12, 8 } }));
    EXPECT_EQ(PeekContent::pile(3), (Cards { { 0, -8 }, { 12, 0 }, { 24, 8 } }));
    EXPECT_EQ(PeekContent::pile(5), PeekContent::pile(3));
    // The first card takes 22 and each further one adds 12, up to three: 22 + 2 * 12 = 46. No
    // cards take no width.
    for (const auto& [count, width] : { std::pair { 0, 0.0 }, { 1, 22.0 }, { 2, 34.0 }, { 3, 46.0 }, { 4, 46.0 } })
        EXPECT_EQ(PeekContent::pileWidth(count), width) << count;
}

TEST(PeekContentTest, TheAppsRowCountsWhatItHasNoRoomFor)
{
    EXPECT_EQ(PeekContent::appsOverflow(0), std::nullopt);
    // Eight apps still fit, so there is no count to show; the ninth is the first one left over.
    EXPECT_EQ(PeekContent::appsOverflow(8), std::nullopt);
    EXPECT_EQ(PeekContent::appsOverflow(9), 1);
}

TEST(PeekContentTest, HeightGrowsWithRowsUpToTheMaximum)
{
    EXPECT_EQ(PeekContent::height(3, 32), 214);
    EXPECT_EQ(PeekContent::height(10, 32), 460);
}

class NewestFilesTest : public ::testing::Test {
protected:
    // Wraps one run in a message. The files keep the order of the paths, which matters because
    // newestFiles reads a run from its last file back.
    static ConversationMessage doneRun(QStringList paths, qint64 finishedSecondsIn, State state = State::Done)
    {
        WozzleWork run = fixture::work(state);
        run.finishedAt = at(finishedSecondsIn);
        for (const QString& path : paths)
            run.files.append(WozzleFile(path));
        return fixture::runMessage(run);
    }

    static QStringList paths(const QList<WozzleFile>& files)
    {
        QStringList result;
        for (const WozzleFile& file : files)
            result.append(file.path);
        return result;
    }

    // Accepts each file, for tests that are about order alone.
    static bool everyFileExists(const WozzleFile&) { return true; }
};

TEST_F(NewestFilesTest, LaterRunsFirstEachFromItsLastFileAndEachPathOnce)
{
    // The earlier run is the later message: finish times decide, not positions.
    const Chat chat = agentChat({ doneRun({ QStringLiteral("a"), QStringLiteral("b") }, 200),
        doneRun({ QStringLiteral("b"), QStringLiteral("c") }, 100) });
    // The walk goes b, a, then c, and skips the second b. A limit of 2 stops it after a, while 0
    // means no limit.
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 2, everyFileExists)), (QStringList { u"b"_s, u"a"_s }));
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 3, everyFileExists)), (QStringList { u"b"_s, u"a"_s, u"c"_s }));
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 0, everyFileExists)), (QStringList { u"b"_s, u"a"_s, u"c"_s }));
}

TEST_F(NewestFilesTest, SkipsMissingFilesAndRunsThatAreNotDone)
{
    Chat chat = agentChat({ doneRun({ QStringLiteral("old") }, 50), doneRun({ QStringLiteral("x") }, 300, State::Failed),
        doneRun({ QStringLiteral("gone"), QStringLiteral("kept") }, 200) });
    // A run without a finish time counts as the oldest.
    WozzleWork undated = fixture::work(State::Done);
    undated.finishedAt.reset();
    undated.files = { WozzleFile(QStringLiteral("undated")), WozzleFile(QStringLiteral("gone")) };
    // Put first in the chat, so its message position agrees with its rank as the oldest run.
    chat.messages.prepend(fixture::runMessage(undated));

    const auto exists = [](const WozzleFile& file) { return file.path != QStringLiteral("gone"); };
    // A missing file does not use up the limit: the run at 200 yields only "kept", and the second
    // place goes to "old" from the run at 50. The failed run at 300 would otherwise lead the list.
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 2, exists)), (QStringList { u"kept"_s, u"old"_s }));
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 5, exists)), (QStringList { u"kept"_s, u"old"_s, u"undated"_s }));
}

// Equal finish times need a fixed tie-break, or the order of the files would depend on the sort.
TEST_F(NewestFilesTest, RunsFinishedTogetherTakeTheLaterMessageFirst)
{
    const Chat chat = agentChat({ doneRun({ QStringLiteral("first") }, 100), doneRun({ QStringLiteral("second") }, 100) });
    EXPECT_EQ(paths(PeekContent::newestFiles(chat, 0, everyFileExists)), (QStringList { u"second"_s, u"first"_s }));
}

} // namespace
} // namespace velkin
