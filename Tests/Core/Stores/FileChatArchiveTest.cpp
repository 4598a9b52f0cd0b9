/*
 * Checks the file-backed chat archive against real files in temporary folders: what load()
 * returns, which files are left beside chats.json, and when a save must not touch the disk. The
 * fixture's archive works through a file layer that forwards to the real disk until a test turns
 * one of its knobs, which must happen before the call it is meant to break. Results are often read
 * back by a second archive on the same folder, so the comparison rests on the bytes on disk alone.
 * Later tests put the archive behind the background writer and a chat store on a small disk, and
 * kill a child process while it saves.
 */
#include "Core/Stores/BackgroundChatArchive.h"
#include "Core/Stores/FileChatArchive.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Core/Stores/ChatStore.h"
#include "FakeChatArchive.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace velkin {
namespace {

using fixture::at;

// A file whose reading fails after its first bytes, as an I/O error would.
class FilePartlyReadable final : public QIODevice {
public:
    // Takes over a file that must already be open, since it is only read here and never opened.
    FilePartlyReadable(std::unique_ptr<QIODevice> file, qint64 readable)
        : m_file(std::move(file))
        , m_left(readable)
    {
        // The wrapper is handed out as an open device, so it opens itself. Unbuffered keeps
        // QIODevice from reading ahead, so m_left goes down by what the reader asked for and not
        // by larger chunks.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        // Once the allowance is used up a read reports an error, not the end of the data. With 10
        // readable bytes, a read of 64 gets at most 10 and the next one gets -1.
        if (m_left <= 0)
            return -1;
        const qint64 read = m_file->read(data, std::min(most, m_left));
        m_left -= read;
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> m_file;
    qint64 m_left;
};

// The disk, with reads, writes and set-asides that fail on demand, the way an
// I/O error, a full disk or a locked file would make them.
class FailingFiles final : public ChatArchiveFiles {
public:
    // Files are matched by bare name, whatever their folder. An entry in unreadable wins over one
    // in readableBytes and is answered without asking the disk.
    Opened open(const QString& path) override
    {
        if (unreadable.contains(QFileInfo(path).fileName()))
            return DataFile::Unreadable {};
        Opened opened = disk().open(path);
        // Null when the disk gave anything but an open file; such an answer is passed on as it is,
        // even if a byte limit is set for that name.
        auto* file = std::get_if<std::unique_ptr<QIODevice>>(&opened);
        if (const auto readable = readableBytes.find(QFileInfo(path).fileName()); file && readable != readableBytes.end())
            return std::make_unique<FilePartlyReadable>(std::move(*file), *readable);
        return opened;
    }
    // Hands the real disk a producer whose append is wrapped, so the failure comes up in the
    // middle of a real write and the disk's own handling of a broken-off file is what gets tested.
    DataFile::WriteResult write(const QString& path, const DataFile::Pieces& pieces) override
    {
        // Counts afresh for each write. With a limit of 3 the pieces numbered 0, 1 and 2 go
        // through and the fourth is refused before it reaches the disk; with no limit nothing is
        // counted.
        qsizetype written = 0;
        return disk().write(path, [&](const DataFile::Append& append) {
            return pieces([&](QByteArrayView piece) { return (!piecesBeforeFull || written++ < *piecesBeforeFull) && append(piece); });
        });
    }
    // When told to fail, it answers before the real call, so the file stays under its old name.
    bool setAside(const QString& path) override { return !setAsideFails && disk().setAside(path); }
    bool replace(const QString& path, const QString& target) override { return disk().replace(path, target); }

    // Bare file names, without a folder. Opening one of them reports Unreadable even though the
    // file may well exist.
    QSet<QString> unreadable;
    // Reading these files fails after so many of their bytes.
    QHash<QString, qint64> readableBytes;
    bool setAsideFails = false;
    // The disk fills up after this many pieces of a file were written.
    std::optional<qsizetype> piecesBeforeFull;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and a
// disk on which nothing fails.
class FileChatArchiveTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    // Replaces what the file held. A failed ASSERT leaves only this helper and not the test that
    // called it. The QFile closes on return, so the bytes are there for the next load.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that is missing or cannot be opened reads as empty bytes; tests that care about the
    // difference look at files() or at QFileInfo::exists().
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Sorted by name, so a test can compare the whole folder with one list. Subfolders and hidden
    // files are not in it.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    // Members are built from top to bottom, and the archive needs both the folder's path and the
    // disk, so it has to stay last. It goes on using this same disk, which is why a knob turned in
    // the middle of a test works on the next call.
    QTemporaryDir folder;
    FailingFiles disk;
    FileChatArchive archive { folder.path(), disk };
};

// Starts from an assistant message, so the flag alone sets it apart from a reply.
ConversationMessage note(QString text, qint64 secondsIn)
{
    ConversationMessage message = fixture::assistantMessage(std::move(text), secondsIn);
    message.isNote = true;
    return message;
}

// Every field of every record, at every depth.
QList<Chat> everyKindOfChat()
{
    // The texts hold what a JSON string has to escape, a quote, a backslash and a line break, as
    // well as characters outside ASCII.
    Chat plain = fixture::plainChat({ fixture::userMessage(QStringLiteral("Plan the trip \"now\" / \\ ✈️"), 10),
                                      fixture::assistantMessage(QStringLiteral("Sure.\nFirst…"), 20), note(QStringLiteral("Muted."), 30) });
    plain.customTitle = QStringLiteral("Trip");
    plain.hasUnread = true;
    plain.pinnedAt = at(40);

    WozzleProfile profile = fixture::profile();
    profile.intro = { QStringLiteral("Hi!"), QStringLiteral("I find things.") };
    profile.suggestions = { QStringLiteral("Find flights") };
    profile.codexThreadID = QStringLiteral("thread-1");
    profile.memoryHash = QStringLiteral("abc");
    profile.routineSuggestion = WozzleRoutineSuggestion {
        .title = QStringLiteral("Morning check"),
        .task = QStringLiteral("Check prices"),
        .schedule = RoutineSchedule { RoutineSchedule::Every { 4 } },
    };
    // A finished run with its optional parts filled in, including one permission that was allowed
    // and one that was denied; the run still working below has no reply text, which covers the
    // empty case.
    WozzleWork done = fixture::work(WozzleWork::State::Done, 100);
    done.progress = { QStringLiteral("Searching"), QStringLiteral("Comparing") };
    done.files = { WozzleFile(QStringLiteral("/tmp/report.pdf")) };
    done.nextSteps = { QStringLiteral("Book it") };
    done.computer = ComputerPermission { .state = ComputerPermission::State::Allowed, .app = QStringLiteral("Firefox"), .lineIndex = 1 };
    done.appActions = { AppActionPermission { .state = AppActionPermission::State::Denied,
                                              .app = QStringLiteral("Gmail"),
                                              .name = QStringLiteral("send email"),
                                              .details = { { QStringLiteral("To"), QStringLiteral("ada@example.org") } },
                                              .lineIndex = 2 } };
    // A new random id on each call, so two lists from this function never compare equal. A test
    // has to keep the list it saved and compare with that one.
    done.routineID = QUuid::createUuid();
    done.questions = { QStringLiteral("Which dates?") };
    WozzleWork working = fixture::work(WozzleWork::State::Working, 300);
    ConversationMessage followUp = fixture::userMessage(QStringLiteral("And hotels?"), 200);
    followUp.thumbsUpAt = at(210);
    ConversationMessage line = note(QStringLiteral("Routine started"), 250);
    line.isSystemLine = true;
    Chat agent = fixture::agentChat({ fixture::userMessage(QStringLiteral("Find flights"), 90),
                                      fixture::runMessage(done, QStringLiteral("Found three."), 100), followUp, line,
                                      fixture::runMessage(working, {}, 300) },
                                    profile);
    agent.sidePanelFile = QStringLiteral("report.pdf");
    agent.dockedAt = at(95);

    Chat archived = fixture::plainChat({}, 500);
    archived.archivedAt = at(600);
    // The order matters to the tests: first() must be a chat with messages and a title to change,
    // last() the archived one whose message list is empty.
    return { plain, agent, archived };
}

// Saves with one archive and loads with a new one on the real disk, so equality can only come from
// the file.
TEST_F(FileChatArchiveTest, SavedChatsLoadBackEqualAsACompactArray)
{
    const QList<Chat> chats = everyKindOfChat();
    archive.save(chats);
    EXPECT_EQ(FileChatArchive(folder.path()).load(), chats);
    const QByteArray bytes = read(QStringLiteral("chats.json"));
    EXPECT_TRUE(bytes.startsWith('['));
    // One of the texts contains a line break, so this also shows that breaks inside strings are
    // escaped, not just that there is no indentation.
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_EQ(files(), QStringList { QStringLiteral("chats.json") });
}

// Qt drops a byte order mark at the start of the bytes it decodes as UTF-8, so a string decoded by
// itself could lose its first character.
TEST_F(FileChatArchiveTest, TheFileIsTheWholeListWrittenAsOneValueAndTextsKeepALeadingByteOrderMark)
{
    QList<Chat> chats = everyKindOfChat();
    // Three places for the mark: before other text, as the whole text, and on both sides of a line
    // break. The last one catches a decoder that converts a string piece by piece around its
    // escapes, where the second mark would start a piece.
    chats.first().customTitle = QStringView(u"\uFEFFTrip").toString();
    chats.first().messages.first().text = QStringView(u"\uFEFF").toString();
    chats.last().messages.append(fixture::userMessage(QStringView(u"\uFEFF\n\uFEFFhi").toString(), 700));
    archive.save(chats);
    // The archive hands its file to the disk in pieces; the expected bytes come from writing the
    // whole list as a single value, so a wrong comma or bracket between pieces would show.
    EXPECT_EQ(read(QStringLiteral("chats.json")),
        JSONText::write(JSONCodec::list(chats, [](const Chat& chat) { return chat.toJson(); })));
    EXPECT_EQ(FileChatArchive(folder.path()).load(), chats);
}

// A disk that fills up part-way through the list leaves the last good file
// and no partial one beside it, and tells how every save ended; the next
// save that fits replaces it.
TEST_F(FileChatArchiveTest, ASaveThatFailsPartWayLeavesThePreviousFileUntouched)
{
    // Filled by the archive's callback. Nothing here waits for it, so each outcome must be told
    // before save() returns.
    QList<DataFile::WriteResult> outcomes;
    archive.setOnSaved([&outcomes](const DataFile::WriteResult& result) { outcomes.append(result); });
    const QList<Chat> saved { fixture::plainChat({ fixture::userMessage(QStringLiteral("kept"), 1) }) };
    archive.save(saved);
    const QByteArray previous = read(QStringLiteral("chats.json"));
    const QList<Chat> chats = everyKindOfChat();
    // Lets three pieces onto the disk and refuses the fourth, so the save breaks off after it has
    // begun writing.
    disk.piecesBeforeFull = 3;
    archive.save(chats);
    EXPECT_EQ(read(QStringLiteral("chats.json")), previous);
    EXPECT_EQ(files(), QStringList { QStringLiteral("chats.json") });
    EXPECT_EQ(FileChatArchive(folder.path()).load(), saved);

    disk.piecesBeforeFull.reset();
    archive.save(chats);
    EXPECT_EQ(FileChatArchive(folder.path()).load(), chats);
    // An ASSERT, as the lines after it index into the list. A result tests true when its write
    // succeeded: the first save, the one that ran out of room, and the one after the limit was
    // lifted.
    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_TRUE(outcomes[0]);
    EXPECT_FALSE(outcomes[1]);
    EXPECT_EQ(outcomes[1].path, path(QStringLiteral("chats.json")));
    EXPECT_TRUE(outcomes[2]);
}

// The chain the application saves through, on a disk that fills up: the
// background writer's failures reach the store on its own thread, the file
// keeps the chats it held, and the chats typed meanwhile are all written by
// the store's retry once there is room, with no change to prompt it.
TEST_F(FileChatArchiveTest, ChatsTypedWhileTheDiskIsFullAreWrittenOnceThereIsRoom)
{
    ensureCoreApplication();
    std::optional<SmallDisk> disk;
    // Everything after this uses the mounted disk, so without one the test has to return here
    // itself.
    if (!SmallDisk::mountOrSkip(disk))
        return;
    // The folder does not exist yet; the first save creates it on the small disk.
    const QString data = disk->filePath(QStringLiteral("Velkin"));
    FakeClock clock;
    // One hand-moved clock serves as both time sources of the store, so its delays pass only when
    // the test advances it.
    ChatStore store({ std::make_shared<BackgroundChatArchive>(std::make_shared<FileChatArchive>(data)), clock, clock });
    store.appendUser(QStringLiteral("Before"), ChatTurnTarget::newChat());
    // The next line reads the file at once, so the test counts on the background write being
    // finished when saveNow() returns.
    store.saveNow();
    const QList<Chat> before = FileChatArchive(data).load();
    ASSERT_EQ(before.size(), 1);

    disk->fill();
    store.appendUser(QStringLiteral("While full"), ChatTurnTarget::newChat());
    // No saveNow() this time: the passing second is what makes the store save by itself. The
    // outcome comes from the writer's thread, so it is waited for and not checked straight away.
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(runUntil([&] { return store.saves().isFailing(); }));
    EXPECT_EQ(FileChatArchive(data).load(), before);

    disk->makeRoom();
    // Long enough for the store's retry to fall due. No chat is touched between the failure and
    // this point, so nothing but the retry can write the second chat.
    clock.advance(std::chrono::seconds(10));
    ASSERT_TRUE(runUntil([&] { return !store.saves().isFailing(); }));
    EXPECT_EQ(FileChatArchive(data).load(), store.chats());
    EXPECT_EQ(store.chats().size(), 2);
}

// Saves reach the file in the order they were made, the caller never waits
// for one, and whatever was saved last is on disk once flushed (at quit).
TEST_F(FileChatArchiveTest, TheBackgroundWriterKeepsTheOrderAndFlushesTheLastSave)
{
    QList<Chat> chats = everyKindOfChat();
    // Read only after the block below has ended and the background writer is gone, so no other
    // thread is still adding to it.
    const auto recorder = std::make_shared<FakeChatArchive>();
    {
        BackgroundChatArchive background(recorder);
        // The title numbers each save from 0 to 199, which lets the order be read back from what
        // was recorded.
        for (int round = 0; round < 200; ++round) {
            chats.first().customTitle = QString::number(round);
            background.save(chats);
        }
        background.flush();
    }
    ASSERT_FALSE(recorder->saves.isEmpty());
    // Starts below the first round so that round 0 passes too. Rounds may be missing, as a waiting
    // list may give way to a newer one, but the numbers must rise: 0, 7, 199 is fine, 7, 5 is not.
    int previous = -1;
    for (const QList<Chat>& save : std::as_const(recorder->saves)) {
        const int round = save.first().customTitle->toInt();
        EXPECT_GT(round, previous) << "never an older list after a newer one";
        previous = round;
    }
    EXPECT_EQ(previous, 199);

    {
        // No flush() in this block, so only the destructor can make sure that the save is written.
        BackgroundChatArchive background(std::make_shared<FileChatArchive>(folder.path(), disk));
        chats.first().customTitle = QStringLiteral("At quit");
        background.save(chats);
    }
    EXPECT_EQ(FileChatArchive(folder.path()).load(), chats) << "the destructor waits for the last save";
    EXPECT_EQ(files(), QStringList { QStringLiteral("chats.json") }) << "no temporary file left beside it";
}

// A date with a fraction of a second in the file makes the whole file undecodable, as a case
// further down shows, so the writer has to drop the 250 ms. The chat comes back as created at
// second 5.
TEST_F(FileChatArchiveTest, DatesKeepWholeSecondsOnly)
{
    Chat chat = fixture::plainChat();
    chat.createdAt = at(5).addMSecs(250);
    archive.save({ chat });
    EXPECT_EQ(archive.load().constFirst().createdAt, at(5));
}

// A date that reads but that the UTC form cannot write back costs its record
// alone, never the file, and what is saved after it loads again.
TEST_F(FileChatArchiveTest, ADateOutsideTheWritableYearsCostsOnlyItsRecord)
{
    // Takes the JSON of a valid chat and swaps a single member, so the date alone decides how the
    // record is read.
    const auto withMember = [](Chat chat, const char* key, const char* date) {
        JSONValue::Object object = *chat.toJson().object();
        object[QString::fromUtf8(key)] = QString::fromUtf8(date);
        return JSONValue(object);
    };
    // The same for a date one level deeper, in the chat's only message. There the message is lost
    // and its chat stays.
    const auto withMessageAt = [](const char* date) {
        JSONValue::Object object = *fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }).toJson().object();
        JSONValue::Object message = *object[QStringLiteral("messages")].array()->front().object();
        message[QStringLiteral("timestamp")] = QString::fromUtf8(date);
        object[QStringLiteral("messages")] = JSONValue::Array { message };
        return JSONValue(object);
    };
    // Placed after the odd chat in every case, to show that reading goes on past a record that was
    // dropped.
    const Chat kept = fixture::plainChat({}, 7);
    // The limits apply after conversion to UTC. 00:30 on the first day of year 1 at +01:00 is
    // 23:30 the day before, too early; 23:30 on the last day of 9999 at -01:00 is 00:30 in the
    // year 10000, too late; 22:59:59 at -01:00 is 23:59:59, the last second that fits. An empty
    // message count means the chat itself is dropped, which is different from 0.
    const struct {
        const char* name;
        JSONValue chat;
        // What the odd chat reads as, next to the one that is kept.
        std::optional<qsizetype> messages;
        // Stays false for a pin that is out of range: the chat loads without it.
        bool pinned = false;
    } cases[] {
        { "created before the year 1 in UTC", withMember(fixture::plainChat(), "createdAt", "0001-01-01T00:30:00+01:00"), {} },
        { "created after the year 9999 in UTC", withMember(fixture::plainChat(), "createdAt", "9999-12-31T23:30:00-01:00"), {} },
        { "a message after the year 9999", withMessageAt("9999-12-31T23:30:00-01:00"), 0 },
        { "pinned after the year 9999", withMember(fixture::plainChat(), "pinnedAt", "9999-12-31T23:30:00-01:00"), 0 },
        { "created on the first writable second", withMember(fixture::plainChat(), "createdAt", "0001-01-01T00:00:00Z"), 0 },
        { "pinned on the last writable second", withMember(fixture::plainChat(), "pinnedAt", "9999-12-31T23:59:59Z"), 0, true },
        { "pinned on the last second by a zone", withMember(fixture::plainChat(), "pinnedAt", "9999-12-31T22:59:59-01:00"), 0, true },
    };
    for (const auto& c : cases) {
        write(QStringLiteral("chats.json"), JSONText::write(JSONValue::Array { c.chat, kept.toJson() }));
        const QList<Chat> loaded = archive.load();
        ASSERT_EQ(loaded.size(), c.messages ? 2 : 1) << c.name;
        EXPECT_EQ(loaded.constLast(), kept) << c.name;
        // Only when the odd chat survived is it the first one; otherwise the first is the kept
        // chat, already compared above.
        if (c.messages) {
            EXPECT_EQ(loaded.constFirst().messages.size(), *c.messages) << c.name;
            EXPECT_EQ(loaded.constFirst().pinnedAt.has_value(), c.pinned) << c.name;
        }
        // Saving what was loaded must give a file that loads the same, and no .corrupt file may
        // turn up: the bad date never condemns the whole file.
        archive.save(loaded);
        EXPECT_EQ(archive.load(), loaded) << c.name << ": what is saved loads again";
        EXPECT_EQ(files(), QStringList { QStringLiteral("chats.json") }) << c.name;
    }
}

TEST_F(FileChatArchiveTest, AFirstStartFindsNothingAndTouchesNothing)
{
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_TRUE(files().isEmpty());
}

// Two folder levels are missing, and save() has to create both.
TEST_F(FileChatArchiveTest, SavingCreatesTheMissingFolderPrivateToTheUser)
{
    const QString nested = folder.filePath(QStringLiteral("share/Velkin"));
    FileChatArchive(nested).save({ fixture::plainChat() });
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/chats.json")));
    // Masks out everything but the group and other bits, which must all be off; the owner's three
    // are checked apart.
    EXPECT_EQ(QFileInfo(nested).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                                                 | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(nested).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(FileChatArchiveDefaultDirectory, IsVelkinInTheUsersDataFolderWhateverTheProgramIsCalled)
{
    const QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QString directory = FileChatArchive::defaultDirectory();
    // Put back before the checks, because the environment belongs to the whole process and the
    // tests after this one.
    qputenv("XDG_DATA_HOME", previous);
    EXPECT_EQ(directory, data.path() + QStringLiteral("/Velkin"));
    // Asking for the folder's path must not create it.
    EXPECT_FALSE(QFileInfo::exists(directory));
}

// An empty list is a valid chats file, so the legacy import does not run. If it did,
// conversation.json would end up renamed to .migrated.
TEST_F(FileChatArchiveTest, AnEmptyListLoadsEmptyAndLeavesTheLegacyFileAlone)
{
    write(QStringLiteral("chats.json"), "[]");
    write(QStringLiteral("conversation.json"), "[]");
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_EQ(files(), (QStringList { QStringLiteral("chats.json"), QStringLiteral("conversation.json") }));
}

// Outside input that the chat rules refuse: each is set aside with its bytes
// intact and the archive starts empty.
TEST_F(FileChatArchiveTest, AFileThatDoesNotDecodeIsSetAsideBeforeAnythingIsWrittenOverIt)
{
    // Good parts shared by the cases, so that a record is wrong only in what its case is named
    // for.
    const QByteArray id = "\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\"";
    const QByteArray messages = "\"messages\":[]";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] {
        { "not JSON", "[{\"id\":" },
        { "truncated", "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00Z\"," + messages + ",\"hasUnread\":false}" },
        { "not a list", "{\"chats\":[]}" },
        { "missing hasUnread", "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00Z\"," + messages + "}]" },
        { "id of the wrong type", "[{\"id\":7,\"createdAt\":\"2025-03-07T09:00:00Z\"," + messages + ",\"hasUnread\":false}]" },
        { "hasUnread as text", "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00Z\"," + messages + ",\"hasUnread\":\"no\"}]" },
        { "invalid date", "[{" + id + ",\"createdAt\":\"2025-02-30T09:00:00Z\"," + messages + ",\"hasUnread\":false}]" },
        { "fraction of a second", "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00.5Z\"," + messages + ",\"hasUnread\":false}]" },
        { "pinnedAt as a number", "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00Z\"," + messages + ",\"hasUnread\":false,\"pinnedAt\":1}]" },
        { "message without a role",
          "[{" + id + ",\"createdAt\":\"2025-03-07T09:00:00Z\",\"messages\":[{" + id + ",\"text\":\"hi\",\"timestamp\":\"2025-03-07T09:00:00Z\"}],\"hasUnread\":false}]" },
    };
    for (const auto& c : cases) {
        // A folder of its own for each case, so the backup name is free and never gets a number.
        const QTemporaryDir scratch;
        QFile file(scratch.filePath(QStringLiteral("chats.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closed before loading, so that no bytes are left in the buffer and the archive reads the
        // whole case.
        file.close();
        FileChatArchive broken(scratch.path());
        EXPECT_TRUE(broken.load().isEmpty()) << c.name;
        QFile corrupt(scratch.filePath(QStringLiteral("chats.json.corrupt")));
        ASSERT_TRUE(corrupt.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(corrupt.readAll(), c.bytes) << c.name;
        EXPECT_FALSE(QFileInfo::exists(file.fileName())) << c.name;
    }
}

TEST_F(FileChatArchiveTest, ASecondBrokenFileKeepsTheFirstBackupUnderANumberedName)
{
    write(QStringLiteral("chats.json"), "first broken");
    EXPECT_TRUE(archive.load().isEmpty());
    // With the broken file moved away the name is free again, so saving works as usual.
    archive.save({ fixture::plainChat() });
    EXPECT_EQ(archive.load().size(), 1);
    write(QStringLiteral("chats.json"), "second broken");
    EXPECT_TRUE(archive.load().isEmpty());
    // The newest backup has the plain name and the older one moves on to the numbered name;
    // neither is overwritten.
    EXPECT_EQ(read(QStringLiteral("chats.json.corrupt")), "second broken");
    EXPECT_EQ(read(QStringLiteral("chats.json.corrupt.1")), "first broken");
}

TEST_F(FileChatArchiveTest, ToleratedOddities)
{
    // About four million characters that take two bytes each in UTF-8, so some 8 MiB in one
    // string.
    Chat huge = fixture::plainChat({ fixture::userMessage(QString(4 * 1024 * 1024, u'ä')) });
    const Chat twin = fixture::plainChat();
    Chat sameID = fixture::plainChat({ fixture::userMessage(QStringLiteral("other")) });
    sameID.id = twin.id;
    archive.save({ huge, twin, sameID });
    // Duplicate ids decode as they are; the store makes them unique.
    EXPECT_EQ(archive.load(), (QList<Chat> { huge, twin, sameID }));

    write(QStringLiteral("chats.json"),
          "[{\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964FF\",\"createdAt\":\"2025-03-07T09:00:00Z\",\"messages\":[],"
          "\"hasUnread\":false,\"pinnedAt\":null,\"customTitle\":\"\",\"colour\":\"red\"}]");
    const QList<Chat> loaded = archive.load();
    ASSERT_EQ(loaded.size(), 1);
    // A null date reads like a missing one, and the unknown member beside it does not get the file
    // refused.
    EXPECT_FALSE(loaded.constFirst().pinnedAt);
    EXPECT_EQ(loaded.constFirst().customTitle, QString());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("chats.json.corrupt"))));
}

// A file that exists but cannot be read is never treated as missing: the
// next save would replace every chat in it. Nor is one whose reading fails
// part way taken for the chats read before the failure.
TEST_F(FileChatArchiveTest, AnUnreadableFileIsSetAsideBeforeTheLegacyImportRuns)
{
    // Two chats, so that a read cut short near the end has one complete chat behind it that could
    // wrongly be taken for the whole list.
    archive.save({ fixture::plainChat(), fixture::plainChat() });
    const QByteArray saved = read(QStringLiteral("chats.json"));
    const QByteArray legacy
        = JSONText::write(JSONValue::array({ fixture::userMessage(QStringLiteral("old"), 5).toJson() }));
    // First the file does not open at all, then it opens and breaks off two bytes before its end,
    // at the closing brace and bracket.
    for (const bool opens : { false, true }) {
        // Each round moves both files away, so the start is laid out again. A backup left from the
        // round before would also change the names the checks rely on.
        QFile::remove(path(QStringLiteral("conversation.json.migrated")));
        QFile::remove(path(QStringLiteral("chats.json.corrupt")));
        write(QStringLiteral("chats.json"), saved);
        write(QStringLiteral("conversation.json"), legacy);
        disk.unreadable = opens ? QSet<QString>() : QSet<QString> { QStringLiteral("chats.json") };
        // Past the first chat: it was read whole before the failure.
        disk.readableBytes = opens ? QHash<QString, qint64> { { QStringLiteral("chats.json"), saved.size() - 2 } }
                                   : QHash<QString, qint64>();
        const QList<Chat> loaded = FileChatArchive(folder.path(), disk).load();
        // One chat with the legacy text proves that the import ran; the saved file held two chats
        // without it.
        ASSERT_EQ(loaded.size(), 1) << opens;
        ASSERT_EQ(loaded.constFirst().messages.size(), 1) << opens;
        EXPECT_EQ(loaded.constFirst().messages.constFirst().text, QStringLiteral("old")) << opens;
        EXPECT_EQ(read(QStringLiteral("chats.json.corrupt")), saved) << opens;
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("conversation.json.migrated")))) << opens;
    }
}

// Covers both kinds of damage, a file that opens but does not decode and one that does not open.
// Once setting it aside has failed, the archive must refuse to save, as the damaged file is the
// only copy left.
TEST_F(FileChatArchiveTest, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver)
{
    for (const bool readable : { true, false }) {
        write(QStringLiteral("chats.json"), "damaged");
        FileChatArchive stuck(folder.path(), disk);
        // Set before load(), which is where the archive finds the damage and tries to move the
        // file.
        disk.unreadable = readable ? QSet<QString>() : QSet<QString> { QStringLiteral("chats.json") };
        disk.setAsideFails = true;
        EXPECT_TRUE(stuck.load().isEmpty()) << readable;
        stuck.save({ fixture::plainChat() });
        EXPECT_EQ(read(QStringLiteral("chats.json")), "damaged") << readable;
    }
}

TEST_F(FileChatArchiveTest, TheLegacyConversationBecomesOneChatOnce)
{
    const QList<ConversationMessage> messages { fixture::assistantMessage(QStringLiteral("Welcome"), 50),
                                                fixture::userMessage(QStringLiteral("Hi"), 60),
                                                fixture::assistantMessage(QStringLiteral("Hello"), 70) };
    write(QStringLiteral("conversation.json"),
          JSONText::write(JSONCodec::list(messages, [](const ConversationMessage& message) { return message.toJson(); })));
    const QList<Chat> imported = archive.load();
    ASSERT_EQ(imported.size(), 1);
    const Chat& chat = imported.constFirst();
    EXPECT_EQ(chat.messages, messages);
    // The chat takes its creation time from the first message, second 50 out of 50, 60 and 70.
    EXPECT_EQ(chat.createdAt, at(50));
    EXPECT_FALSE(chat.hasUnread || chat.customTitle || chat.wozzle || chat.pinnedAt || chat.archivedAt || chat.dockedAt);
    EXPECT_EQ(files(), (QStringList { QStringLiteral("chats.json"), QStringLiteral("conversation.json.migrated") }));
    // This load reads chats.json, since the legacy file has been renamed. Equality with the first
    // result means that the imported chat was written with everything it had, and not made up
    // anew.
    EXPECT_EQ(archive.load(), imported);
}

TEST_F(FileChatArchiveTest, AnEmptyOrBrokenLegacyFileIsMovedAsideWithoutAChatsFile)
{
    write(QStringLiteral("conversation.json"), "[]");
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_EQ(files(), QStringList { QStringLiteral("conversation.json.migrated") });

    // A second legacy file can still be picked up here because the empty one left no chats.json
    // behind. This one does not decode, so it gets the .corrupt name instead of .migrated.
    write(QStringLiteral("conversation.json"), "[{\"text\":1}]");
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_EQ(files(), (QStringList { QStringLiteral("conversation.json.corrupt"), QStringLiteral("conversation.json.migrated") }));
    // Nothing left to import.
    EXPECT_TRUE(archive.load().isEmpty());
}

// Unlike chats.json, an unreadable legacy file is not moved: saves go to another name and would
// not replace it.
TEST_F(FileChatArchiveTest, AnUnreadableLegacyFileIsLeftWhereItIs)
{
    write(QStringLiteral("conversation.json"), "[]");
    disk.unreadable = { QStringLiteral("conversation.json") };
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_EQ(files(), QStringList { QStringLiteral("conversation.json") });
}

// A reader never sees a half-written file, and a process killed in the
// middle of saving leaves the previous file or the new one, never a part.
TEST_F(FileChatArchiveTest, AKilledSaveNeverLeavesABrokenFile)
{
    const QString file = path(QStringLiteral("chats.json"));
    for (int round = 0; round < 4; ++round) {
        QProcess saver;
        // The child saves into the same folder over and over until killed. Its first output shows
        // that it is running.
        saver.start(QStringLiteral(VELKIN_CHAT_ARCHIVE_SAVE_LOOP), { folder.path() });
        ASSERT_TRUE(saver.waitForReadyRead(20000)) << "the saving child did not start";
        // Read as often as possible while the child saves several times
        // (each save flips the size of the file by one byte), then kill it
        // at a moment that differs from round to round.
        QElapsedTimer watching;
        watching.start();
        // From 0 to 39 ms on top of the moment the fifth change of size is seen.
        const qint64 extra = QRandomGenerator::global()->bounded(0, 40);
        int torn = 0;
        int saves = 0;
        qsizetype lastSize = -1;
        std::optional<qint64> killAt;
        // Runs until a time to kill is set and has passed. The deadline inside also ends rounds in
        // which the file never opens or never changes; leaving the test that way destroys the
        // QProcess, which kills the child.
        while (!killAt || watching.elapsed() < *killAt) {
            ASSERT_LT(watching.elapsed(), 60000) << "the saving child stalled";
            // Opened anew each time, because a handle kept open could go on showing a file that
            // has since been replaced.
            QFile reading(file);
            if (!reading.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = reading.readAll();
            // The file is one JSON array, so a complete one begins and ends with its brackets. A
            // cut one is counted and its size is not remembered.
            if (!bytes.startsWith('[') || !bytes.endsWith(']')) {
                ++torn;
                continue;
            }
            // Adds one whenever the size differs from the last whole read; the first read only
            // sets the size to compare with. Sizes of 100, 101, 101, 100 count as two saves. Two
            // saves between reads go unnoticed, so the count is a lower bound.
            saves += lastSize >= 0 && bytes.size() != lastSize;
            lastSize = bytes.size();
            // The count can stay at five for several reads, so the check on killAt keeps the time
            // from being pushed back again and again.
            if (saves == 5 && !killAt)
                killAt = watching.elapsed() + extra;
        }
        saver.kill();
        // The file is judged only after the child is gone, when nothing can write to it any more.
        ASSERT_TRUE(saver.waitForFinished(5000));
        EXPECT_EQ(torn, 0) << "round " << round;
        // Load first, then look for the backup: it is load() that would set a broken file aside.
        // The next round uses the same folder, so a backup ends the test here.
        EXPECT_EQ(FileChatArchive(folder.path()).load().size(), 200) << "round " << round;
        ASSERT_FALSE(QFileInfo::exists(path(QStringLiteral("chats.json.corrupt")))) << "round " << round;
    }
}

} // namespace
} // namespace velkin
