// What opening home costs as the chats grow: the home window with the chat
// page of one chat, drawn by the software renderer offscreen, for a chat of
// 200 or of 20,000 messages among 3 or 2,000 chats. The chats are written
// into a chats file first and loaded from it, as the application starts, so
// that nothing of the benchmark's own making stays in memory. Each run
// reports the time from opening the chat on the home page to its first
// drawn frame (`first_frame_ms`), the process's resident memory the first
// time home is open (`resident_mb`, so run one case per process with
// --benchmark_filter to compare it), and the longest frame while the user scrolls up, a wheel
// step a frame, until the whole chat is paged in or ten older pages have
// come (`longest_paging_frame_ms`, with `pages` paged in).

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/Chat/HomeLists.h"
#include "Home/NotchState.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/ViewModules.h"
#include "SharedUI/Views.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>

using namespace velkin;

namespace {

// A chat of `count` messages, the user and the assistant in turn, a minute
// apart, each a line or two long.
Chat chatOf(int count, const QDateTime& end)
{
    Chat chat { .id = QUuid::createUuid(), .createdAt = end.addSecs(-60LL * count) };
    chat.messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool isUser = i % 2 == 0;
        chat.messages.append(ConversationMessage { .id = QUuid::createUuid(),
            .role = isUser ? ConversationMessage::Role::User : ConversationMessage::Role::Assistant,
            .text = isUser ? QStringLiteral("Question %1: what is on the list for today?").arg(i)
                           : QStringLiteral("Answer %1: the list has three things on it, the first of which "
                                            "is to read https://example.com before noon.")
                                 .arg(i),
            .timestamp = chat.createdAt.addSecs(60LL * i) });
    }
    return chat;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void settle()
{
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
}

// The chats file of a case, written once, and the chat that is opened.
struct ChatsFile {
    QTemporaryDir folder;
    QUuid opened;
};

std::unique_ptr<ChatsFile> writeChatsFile(int messages, int chats, const QDateTime& now)
{
    auto file = std::make_unique<ChatsFile>();
    QList<Chat> all { chatOf(messages, now) };
    for (int i = 1; i < chats; ++i)
        all.append(chatOf(4, now.addSecs(-3600LL * i)));
    file->opened = all.constFirst().id;
    FileChatArchive(file->folder.path()).save(all);
    // Making and writing the chats left free memory in the heap, which the
    // process would otherwise keep and count as its own.
    all.clear();
    malloc_trim(0);
    return file;
}

// One wheel step up, as a mouse wheel's notch moves a list.
constexpr double wheelStep = 120;

void openingHome(benchmark::State& run)
{
    const int messages = int(run.range(0));
    const int chats = int(run.range(1));
    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine engine;
    const QRectF screen(0, 0, 1600, 1000);
    const NotchGeometry notch { screen, 0, std::nullopt };
    const HomeGeometry home { screen, screen.adjusted(0, 0, 0, -24), 0, notch.introBarFrame().width(), std::nullopt };
    const std::unique_ptr<ChatsFile> file = writeChatsFile(messages, chats, QDateTime::currentDateTimeUtc());
    // Loaded once, as the application does at its start, long before home
    // opens.
    auto store = std::make_shared<ChatStore>(
        ChatStore::Dependencies { std::make_shared<FileChatArchive>(file->folder.path()), clock, sleeper });
    store->loadFromArchive();
    double firstFrame = 0;
    double resident = 0;
    double longestPagingFrame = 0;
    int pages = 0;
    for (auto _ : run) {
        run.PauseTiming();
        NotchState state({ clock, sleeper, nullptr });
        state.setStore(store);
        state.setFinishedHomeTour(true);
        store->setHomeOpen(true);
        FrameClock frames(clock);
        HomeLists lists({ state, clock, Calendar(QTimeZone::systemTimeZone()) });
        QQuickWindow window;
        window.resize(home.windowSize().toSize());
        std::unique_ptr<QQuickItem> view;
        run.ResumeTiming();

        firstFrame = millisecondsOf([&] {
            state.openChat(file->opened);
            view = Views::make(engine, QStringLiteral("Home"), QStringLiteral("HomeWindowView"),
                { { QStringLiteral("state"), QVariant::fromValue(&state) },
                    { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                    { QStringLiteral("lists"), QVariant::fromValue(&lists) },
                    { QStringLiteral("geometry"), QVariant::fromValue(NotchViewGeometry::of(notch, home)) } });
            view->setParentItem(window.contentItem());
            view->setSize(home.windowSize());
            window.grabWindow();
        });
        // Once, before any paging: a later run's figure would also hold
        // what the runs before it left in the heap and the engine's caches.
        if (resident == 0)
            resident = residentMegabytes();

        run.PauseTiming();
        settle();
        auto* list = view->findChild<QQuickItem*>(QStringLiteral("messageList"));
        if (!list) {
            run.SkipWithError("the chat page has no message list");
            break;
        }
        // The user scrolls up a wheel step a frame; each frame is the
        // scroll, what the list does about it and the drawing.
        const ChatMessagesModel& rows = *lists.messages();
        longestPagingFrame = 0;
        pages = 0;
        for (int frame = 0; frame < 5'000 && pages < 10; ++frame) {
            const int before = rows.rowCount();
            const bool atTop = list->property("contentY").toDouble() <= list->property("originY").toDouble();
            const Chat* shown = state.currentChat();
            if (atTop && (!shown || state.windowStart(*shown) == 0) && !state.isLoadingOlder())
                break;
            longestPagingFrame = std::max(longestPagingFrame, millisecondsOf([&] {
                const double top = list->property("originY").toDouble();
                list->setProperty("contentY", std::max(top, list->property("contentY").toDouble() - wheelStep));
                QCoreApplication::processEvents();
                window.grabWindow();
            }));
            if (rows.rowCount() > before)
                ++pages;
        }
        if (pages == 0) {
            run.SkipWithError("scrolling to the top paged nothing in");
            break;
        }
        run.ResumeTiming();
    }
    run.counters["first_frame_ms"] = firstFrame;
    run.counters["resident_mb"] = resident;
    run.counters["longest_paging_frame_ms"] = longestPagingFrame;
    run.counters["pages"] = pages;
}

BENCHMARK(openingHome)
    ->ArgNames({ "messages", "chats" })
    ->Args({ 200, 3 })
    ->Args({ 20'000, 3 })
    ->Args({ 200, 2'000 })
    ->Args({ 20'000, 2'000 })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
