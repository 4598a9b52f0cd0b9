// The streams of the contracts are asynchronous generators read by one loop
// each; these tests read the fakes' streams the way their holders will.

#include "TestSupport/FakeClickMonitoring.h"
#include "TestSupport/FakeHotkeyMonitoring.h"
#include "TestSupport/FakeLanguageModelProvider.h"
#include "TestSupport/FakeWozzleEngine.h"
#include "TestSupport/RunAsync.h"

#include "Core/Contracts/WozzleEngineError.h"
#include "Core/Support/Error.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

template<typename T>
QCoro::Task<void> readAll(QCoro::AsyncGenerator<T> stream, QList<T>* seen)
{
    using Iterator = typename QCoro::AsyncGenerator<T>::iterator;
    const Iterator end = stream.end();
    Iterator element = co_await stream.begin();
    while (element != end) {
        seen->append(*element);
        co_await ++element;
    }
}

QCoro::Task<QString> wholeReply(LanguageModelProvider& model, LanguageModelRequest request)
{
    QString reply;
    auto stream = model.streamResponse(std::move(request));
    QCORO_FOREACH(const QString& piece, stream)
        reply += piece;
    co_return reply;
}

LanguageModelRequest request(const QString& userText)
{
    return { QStringLiteral("system"), {}, {}, userText, ChatPurpose::turn(QStringLiteral("T1")) };
}

} // namespace

TEST(ContractStreamsTest, ModelReplyArrivesInPiecesOrFailsAfterThem)
{
    FakeLanguageModelProvider fake;
    fake.pieces = { QStringLiteral("hel"), QStringLiteral("lo "), QStringLiteral("[POINT:none]") };
    EXPECT_EQ(runAsync(wholeReply(fake, request(QStringLiteral("hi")))), QStringLiteral("hello [POINT:none]"));
    ASSERT_EQ(fake.requests.size(), 1);
    EXPECT_EQ(fake.requests[0].userText, QStringLiteral("hi"));

    fake.failure = std::make_exception_ptr(Error(QStringLiteral("The reply broke off.")));
    QList<QString> pieces;
    EXPECT_THROW(runAsync(readAll(fake.streamResponse(request(QStringLiteral("again"))), &pieces)), Error);
    EXPECT_EQ(pieces, fake.pieces);
}

TEST(ContractStreamsTest, OneLoopReadsTheEdgesAsTheyCome)
{
    FakeHotkeyMonitoring fake;
    HotkeyMonitoring& hotkeys = fake;
    EXPECT_TRUE(hotkeys.start());

    // An edge before the loop starts waits for it.
    fake.stream.push(HotkeyEvent::Pressed);
    QList<HotkeyEvent> seen;
    auto loop = readAll(hotkeys.events(), &seen);
    EXPECT_EQ(seen, QList<HotkeyEvent> { HotkeyEvent::Pressed });
    EXPECT_TRUE(fake.stream.isWaiting());

    fake.stream.push(HotkeyEvent::Released);
    fake.stream.push(HotkeyEvent::Pressed);
    EXPECT_EQ(seen, (QList<HotkeyEvent> { HotkeyEvent::Pressed, HotkeyEvent::Released, HotkeyEvent::Pressed }));

    fake.stream.finish();
    runAsync(std::move(loop));
    EXPECT_EQ(fake.stream.readers(), 1);

    fake.canStart = false;
    EXPECT_FALSE(hotkeys.start());
}

TEST(ContractStreamsTest, ClicksEndWhenTheMonitorStops)
{
    FakeClickMonitoring fake;
    ClickMonitoring& monitor = fake;
    ASSERT_TRUE(monitor.start());
    QList<QPointF> clicks;
    auto loop = readAll(monitor.clicks(), &clicks);
    fake.stream.push(QPointF(10, 20));
    monitor.stop();
    fake.stream.finish();
    runAsync(std::move(loop));
    EXPECT_EQ(clicks, QList<QPointF> { QPointF(10, 20) });
    EXPECT_FALSE(fake.isRunning);
}

TEST(ContractStreamsTest, AgentRunStreamsItsEventsUntilItExits)
{
    FakeWozzleEngine engine;
    WozzleEngine& starter = engine;
    WozzleRunRequest run { .folder = QStringLiteral("/tmp/agent"), .model = QStringLiteral("m"),
        .taskID = QStringLiteral("task-1"), .prompt = QStringLiteral("do it") };
    const std::shared_ptr<WozzleRunning> running = runAsync(starter.start(run));
    ASSERT_EQ(engine.runs.size(), 1);
    EXPECT_EQ(engine.requests, QList<WozzleRunRequest> { run });

    QList<CodexEvent> events;
    auto reading = readAll(running->events(), &events);
    engine.runs[0]->stream.push({ CodexEvent::ThreadStarted { QStringLiteral("th-1") } });
    engine.runs[0]->stream.push({ CodexEvent::AgentMessage { QStringLiteral("Done.") } });
    auto status = running->exitStatus();

    // Stopping while the events are read ends both.
    running->stop();
    runAsync(std::move(reading));
    EXPECT_EQ(runAsync(std::move(status)), 143);
    EXPECT_EQ(events.size(), 2);
    EXPECT_TRUE(engine.runs[0]->stopped);

    engine.failure = std::make_exception_ptr(WozzleEngineError(WozzleEngineError::Missing {}));
    EXPECT_THROW(runAsync(starter.start(run)), WozzleEngineError);
}
