// What one frame of the agent dock's column costs as the agents grow: 2 or
// 50 docked agents, each at work so that every face moves, on a 1600 x 1000
// screen, drawn by the software renderer offscreen. Every tenth frame the
// first agent leaves or comes back, so the faces also glide to new slots.
// Each iteration is one frame: the window's clock moves on by a sixtieth of
// a second, the column takes the frame and is drawn (the time per iteration,
// and the longest frame as `longest_frame_ms`).

#include "Core/Chats/Chat.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/Clock.h"
#include "Home/Dock/WozzleDockState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/ViewModules.h"
#include "SharedUI/Views.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace velkin;

namespace {

// Time that moves only when the benchmark moves it.
class SteppedClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void step(int milliseconds) { m_now = m_now.addMSecs(milliseconds); }

private:
    QDateTime m_now { QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc() };
};

// An agent at work, with its own folder.
Chat workingAgent(int number, const QDateTime& now)
{
    WozzleWork run;
    run.state = WozzleWork::State::Working;
    run.taskID = QStringLiteral("TASK-%1").arg(number);
    run.startedAt = now;
    Chat chat { .id = QUuid::createUuid(), .createdAt = now };
    chat.messages.append(ConversationMessage { .id = QUuid::createUuid(),
        .role = ConversationMessage::Role::Assistant,
        .timestamp = now,
        .work = run });
    chat.wozzle = WozzleProfile { .name = QStringLiteral("Agent %1").arg(number),
        .look = WozzleLook(number % 8, WozzleHairStyle::Bob, number % 6, WozzleCharacter::PuffPal),
        .folderPath = QStringLiteral("/tmp/agent-%1").arg(number) };
    return chat;
}

void columnFrame(benchmark::State& run)
{
    const int count = int(run.range(0));
    SteppedClock clock;
    QList<Chat> agents;
    for (int i = 0; i < count; ++i)
        agents.append(workingAgent(i, clock.now()));
    WozzleDock dock;
    dock.setVisibleFrame({ 0, 0, 1600, 1000 });
    dock.update(agents);
    WozzleDockState state(dock, clock, Calendar(QTimeZone::utc()));
    FrameClock frames(clock);
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view = Views::make(engine, QStringLiteral("Home"), QStringLiteral("WozzleDockColumnView"),
        { { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
    view->setParentItem(window.contentItem());
    const auto fit = [&] {
        view->setSize({ view->implicitWidth(), view->implicitHeight() });
        window.resize(view->size().toSize());
    };
    fit();
    window.grabWindow();
    double longest = 0;
    int frame = 0;
    for (auto _ : run) {
        QElapsedTimer timer;
        timer.start();
        if (++frame % 10 == 0)
            dock.update(frame % 20 == 0 ? agents : agents.mid(1));
        clock.step(16);
        frames.tick();
        fit();
        window.grabWindow();
        longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
    }
    run.counters["longest_frame_ms"] = longest;
    run.counters["column_height"] = view->height();
}

BENCHMARK(columnFrame)->ArgName("agents")->Arg(2)->Arg(50)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
