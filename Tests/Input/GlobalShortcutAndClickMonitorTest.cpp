/*
 * Checks two monitors on a fake desktop input: one runs an action on a key combination, the other
 * streams the positions of left-button releases. Both hand their results on after the input call,
 * so the tests deliver or wait before they look. For both, a repeated start() succeeds without
 * opening the input again, and stop() cuts off what follows.
 */
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalShortcutMonitor.h"

#include "Collector.h"
#include "TestSupport/FakeDesktopInput.h"
#include "TestSupport/FlagWords.h"

#include <gtest/gtest.h>

using namespace velkin;

using namespace velkin::FlagWords;

TEST(GlobalShortcutMonitorTest, RunsTheActionOncePerPressOfControlCommandA)
{
    ensureCoreApplication();
    FakeDesktopInput input;
    int triggered = 0;
    GlobalShortcutMonitor monitor({ input, [&] { ++triggered; } });
    ASSERT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(input.openings, 1);

    input.keyPressed(0, control | command, 0);
    EXPECT_EQ(triggered, 0) << "the action runs after the input is handled";
    deliver();
    EXPECT_EQ(triggered, 1);

    struct Case {
        quint16 keyCode;
        quint64 flags;
        int runs;
    };
    // Function and caps lock are ignored, but an added shift or option makes it a different
    // shortcut. The last two rows lack control or use another key.
    const Case cases[] = {
        { 0, control | command | function, 1 },
        { 0, control | command | capsLock, 1 },
        { 0, control | command | shift, 0 },
        { 0, control | command | option, 0 },
        { 0, command, 0 },
        { 11, control | command, 0 },
    };
    for (const auto& [keyCode, flags, runs] : cases) {
        triggered = 0;
        input.keyPressed(keyCode, flags, 0);
        deliver();
        EXPECT_EQ(triggered, runs) << "key " << keyCode << ", flags " << flags;
    }

    // The last case left the counter at 0, so a run after stop() would show.
    monitor.stop();
    input.keyPressed(0, control | command, 0);
    deliver();
    EXPECT_EQ(triggered, 0);
}

TEST(GlobalClickMonitorTest, StoppingEndsTheStreamAndAFreshOneFollows)
{
    ensureCoreApplication();
    FakeDesktopInput input;
    GlobalClickMonitor monitor({ input });
    monitor.stop();
    ASSERT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    EXPECT_EQ(input.openings, 1);

    auto first = std::make_shared<QList<QPointF>>();
    bool firstEnded = false;
    // The coroutine outlives this call, so what it needs comes in as parameters and not as
    // captures. It shares ownership of the list, but the flag is a reference and must stay alive
    // until the loop ends.
    auto consume = [](QCoro::AsyncGenerator<QPointF> clicks, std::shared_ptr<QList<QPointF>> into, bool& ended) -> QCoro::Task<void> {
        QCORO_FOREACH(const QPointF& point, clicks) {
            into->append(point);
        }
        ended = true;
    };
    consume(monitor.clicks(), first, firstEnded);
    input.leftButtonReleased(QPointF(10, 20));
    ASSERT_TRUE(runUntil([&] { return first->size() == 1; }));
    monitor.stop();
    input.leftButtonReleased(QPointF(30, 40));
    ASSERT_TRUE(runUntil([&] { return firstEnded; })) << "a consumer's loop ends with stop()";
    EXPECT_EQ(*first, QList<QPointF>({ QPointF(10, 20) }));

    ASSERT_TRUE(monitor.start());
    // Five clicks arrive before anyone reads the new stream, so the oldest, (1, 1), is dropped.
    for (int i = 1; i <= 5; ++i)
        input.leftButtonReleased(QPointF(i, i));
    Collector second(monitor.clicks());
    ASSERT_TRUE(second.waitFor(4));
    deliver();
    EXPECT_EQ(second.items(), QList<QPointF>({ QPointF(2, 2), QPointF(3, 3), QPointF(4, 4), QPointF(5, 5) }))
        << "a late reader gets the newest 4";
}
