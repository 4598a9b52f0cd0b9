// What opening home costs as the chats grow: the home window with the chat
// page of one chat, drawn by the software renderer offscreen, for a chat of
// 200 or of 20,000 messages among 3 or 2,000 chats. Each run reports the
// time from opening the chat on the home page to its first drawn frame
// (`first_frame_ms`), the process's resident memory then (`resident_mb`, so
// run one case per process with --benchmark_filter to compare it), and the
// longest frame while the list is scrolled to the top again and again until
// the whole chat is paged in or ten pages have come (`longest_paging_frame_ms`).

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Stores/ChatArchiving.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/HomeLists.h"
#include "Home/NotchState.h"
#include "Home/NotchViewGeometry.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/ViewModules.h"
#include "SharedUI/Views.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace velkin;

namespace {

class Archive final : public ChatArchiving {
public:
    QList<Chat> chats;

    QList<Chat> load() override { return chats; }
    void save(const QList<Chat>&) override { }
};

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

void openingHome(benchmark::State& run)
{
    const int messages = int(run.range(0));
    const int chats = int(run.range(1));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine engine;
    const QRectF screen(0, 0, 1600, 1000);
    const NotchGeometry notch { screen, 0, std::nullopt };
    const HomeGeometry home { screen, screen.adjusted(0, 0, 0, -24), 0, notch.introBarFrame().width(), std::nullopt };
    double firstFrame = 0;
    double resident = 0;
    double longestPagingFrame = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto archive = std::make_shared<Archive>();
        const Chat opened = chatOf(messages, now);
        archive->chats.append(opened);
        for (int i = 1; i < chats; ++i)
            archive->chats.append(chatOf(4, now.addSecs(-3600LL * i)));
        auto store = std::make_shared<ChatStore>(ChatStore::Dependencies { archive, clock, sleeper });
        store->loadFromArchive();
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
            state.openChat(opened.id);
            view = Views::make(engine, QStringLiteral("Home"), QStringLiteral("HomeWindowView"),
                { { QStringLiteral("state"), QVariant::fromValue(&state) },
                    { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                    { QStringLiteral("lists"), QVariant::fromValue(&lists) },
                    { QStringLiteral("geometry"), QVariant::fromValue(NotchViewGeometry::of(notch, home)) } });
            view->setParentItem(window.contentItem());
            view->setSize(home.windowSize());
            window.grabWindow();
        });
        resident = residentMegabytes();

        run.PauseTiming();
        settle();
        QQuickItem* list = view->findChild<QQuickItem*>(QStringLiteral("messageList"));
        longestPagingFrame = 0;
        for (int page = 0; list && page < 10 && lists.messages()->hasOlder(); ++page) {
            const int before = list->property("count").toInt();
            longestPagingFrame = std::max(longestPagingFrame, millisecondsOf([&] {
                list->setProperty("contentY", list->property("originY"));
                window.grabWindow();
            }));
            // Each frame the page needs until the older rows are in.
            for (int frame = 0; frame < 10 && list->property("count").toInt() == before; ++frame) {
                longestPagingFrame = std::max(longestPagingFrame, millisecondsOf([&] {
                    QCoreApplication::processEvents();
                    window.grabWindow();
                }));
            }
        }
        run.ResumeTiming();
    }
    run.counters["first_frame_ms"] = firstFrame;
    run.counters["resident_mb"] = resident;
    run.counters["longest_paging_frame_ms"] = longestPagingFrame;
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
