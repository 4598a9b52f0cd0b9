// Loading and saving the chat file must grow in proportion to the chats it
// holds: 5,000 chats with 200,000 messages, four times and ten times that
// (the scale is the argument, in 5,000 chats). Each run
// reports the file's size and the process's peak resident memory so far; run
// one benchmark per process (--benchmark_filter) to read each peak on its own.
//
// With VELKIN_CHATS_FOLDER set, the save writes its "chats.json" there and the
// load reads the file found there instead of making one, so that a load process
// holds nothing but what loading needs and other readers can time the same
// bytes (Benchmarks/chat-archive-versus-python).

#include "Core/Stores/BackgroundChatArchive.h"
#include "Core/Stores/FileChatArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

using namespace velkin;

namespace {

constexpr qsizetype chatsPerScale = 5000;
constexpr qsizetype messagesPerChat = 40;

// The chats of one scale: one in ten is an agent chat whose assistant
// messages carry finished runs; texts of a typical spoken or typed length.
QList<Chat> chats(qsizetype scale)
{
    const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc());
    const WozzleProfile profile {
        .name = QStringLiteral("Scout"),
        .job = QStringLiteral("Finds flights and hotels."),
        .look = WozzleLook(2, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal),
        .folderPath = QStringLiteral("/home/ada/.local/share/Velkin/agents/scout"),
    };
    QList<Chat> result;
    result.reserve(chatsPerScale * scale);
    for (qsizetype index = 0; index < chatsPerScale * scale; ++index) {
        Chat chat { .id = QUuid::createUuid(), .createdAt = start.addSecs(index * 60) };
        const bool isAgent = index % 10 == 0;
        if (isAgent)
            chat.wozzle = profile;
        for (qsizetype line = 0; line < messagesPerChat; ++line) {
            ConversationMessage message;
            message.id = QUuid::createUuid();
            message.role = line % 2 ? ConversationMessage::Role::Assistant : ConversationMessage::Role::User;
            message.text = QStringLiteral("Message %1 of chat %2: could you check the train times to Lyon for "
                                          "Friday morning and tell me which one arrives before ten?")
                               .arg(line)
                               .arg(index);
            message.timestamp = chat.createdAt.addSecs(line * 5);
            if (isAgent && line % 2) {
                message.work = WozzleWork {
                    .state = WozzleWork::State::Done,
                    .taskID = QStringLiteral("task-%1-%2").arg(index).arg(line),
                    .progress = { QStringLiteral("Searching timetables"), QStringLiteral("Comparing arrivals") },
                    .startedAt = message.timestamp,
                    .finishedAt = message.timestamp.addSecs(90),
                    .nextSteps = { QStringLiteral("Book the 7:04") },
                };
            }
            chat.messages.append(std::move(message));
        }
        result.append(std::move(chat));
    }
    return result;
}

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, const QString& file)
{
    state.counters["chats"] = double(chatsPerScale * state.range(0));
    state.counters["messages"] = double(chatsPerScale * messagesPerChat * state.range(0));
    state.counters["fileMB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["peakRSS_MB"] = peakResidentMegabytes();
}

// VELKIN_CHATS_FOLDER, or a temporary folder.
class ArchiveFolder {
public:
    ArchiveFolder()
    {
        m_path = qEnvironmentVariable("VELKIN_CHATS_FOLDER");
        if (m_path.isEmpty())
            m_path = m_temporary.path();
    }

    QString path() const { return m_path; }
    QString file() const { return QDir(m_path).filePath(FileChatArchive::fileName.toString()); }

private:
    QTemporaryDir m_temporary;
    QString m_path;
};

void ChatArchiveSave(benchmark::State& state)
{
    const ArchiveFolder folder;
    FileChatArchive archive(folder.path());
    const QList<Chat> list = chats(state.range(0));
    // What the chats alone take, so that the save's own share can be read.
    const double beforeSave = peakResidentMegabytes();
    for (auto _ : state)
        archive.save(list);
    report(state, folder.file());
    state.counters["peakRSSBeforeSave_MB"] = beforeSave;
}

void ChatArchiveLoad(benchmark::State& state)
{
    const ArchiveFolder folder;
    FileChatArchive archive(folder.path());
    if (!QFileInfo::exists(folder.file()))
        archive.save(chats(state.range(0)));
    for (auto _ : state) {
        const QList<Chat> loaded = archive.load();
        if (loaded.size() != chatsPerScale * state.range(0))
            state.SkipWithError("the file did not load back");
        benchmark::DoNotOptimize(loaded);
    }
    report(state, folder.file());
}

using Stopwatch = std::chrono::steady_clock;

double secondsSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// How long one save holds up the thread that makes it (for the chat store,
// the interface thread), 5,000 chats with 200,000 messages: encoding and
// writing on that thread, against handing the list to the background
// writer. Each iteration times the save call alone; "longest_ms" is the
// worst one. Behind the writer, the caller's first change to the list while
// the write is under way copies the list's array of chats (never a chat's
// messages): "changeDuringWrite_ms" is the worst such change.
// Times one save call as the iteration's time; the worst goes to `longest`.
void timeSave(benchmark::State& state, ChatArchiving& archive, const QList<Chat>& list, double& longest)
{
    const auto start = Stopwatch::now();
    archive.save(list);
    const double held = secondsSince(start);
    state.SetIterationTime(held);
    longest = std::max(longest, held);
}

void ChatSaveHoldsTheCaller_OnItsThread(benchmark::State& state)
{
    const ArchiveFolder folder;
    FileChatArchive archive(folder.path());
    const QList<Chat> list = chats(1);
    double longest = 0;
    for (auto _ : state)
        timeSave(state, archive, list, longest);
    state.counters["longest_ms"] = longest * 1000;
}

void ChatSaveHoldsTheCaller_InTheBackground(benchmark::State& state)
{
    const ArchiveFolder folder;
    BackgroundChatArchive archive(std::make_shared<FileChatArchive>(folder.path()));
    QList<Chat> list = chats(1);
    double longest = 0;
    double longestChange = 0;
    for (auto _ : state) {
        timeSave(state, archive, list, longest);
        const auto changing = Stopwatch::now();
        list.first().hasUnread = !list.first().hasUnread;
        longestChange = std::max(longestChange, secondsSince(changing));
        archive.flush();
    }
    state.counters["longest_ms"] = longest * 1000;
    state.counters["changeDuringWrite_ms"] = longestChange * 1000;
}

} // namespace

BENCHMARK(ChatSaveHoldsTheCaller_OnItsThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ChatSaveHoldsTheCaller_InTheBackground)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ChatArchiveSave)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChatArchiveLoad)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
