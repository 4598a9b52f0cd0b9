#include "Core/Support/RenewingStream.h"

#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <thread>

using velkin::CancelToken;
using velkin::RenewingStream;
using velkin::runAsync;
using velkin::runUntil;

namespace {

// Collects what one consumer receives, until its loop ends.
QCoro::Task<void> consume(RenewingStream<int>& stream, std::shared_ptr<QList<int>> received, CancelToken stop = {})
{
    auto elements = stream.stream(stop);
    QCORO_FOREACH(int element, elements) {
        received->append(element);
    }
}

} // namespace

TEST(RenewingStreamTest, KeepsTheNewestElementsUntilAConsumerComes)
{
    velkin::ensureCoreApplication();
    RenewingStream<int> stream(4);
    for (int i = 1; i <= 6; ++i)
        stream.send(i);

    auto received = std::make_shared<QList<int>>();
    auto consumer = consume(stream, received);
    ASSERT_TRUE(runUntil([&] { return received->size() == 4; }));
    stream.send(7);
    ASSERT_TRUE(runUntil([&] { return received->size() == 5; }));

    stream.reset();
    runAsync(std::move(consumer)); // the loop ends normally
    EXPECT_EQ(*received, QList<int>({ 3, 4, 5, 6, 7 }));
}

TEST(RenewingStreamTest, AConsumerThatLeavesLeavesAFreshStreamBehind)
{
    velkin::ensureCoreApplication();
    RenewingStream<int> stream(4);
    CancelToken stop;
    auto first = std::make_shared<QList<int>>();
    auto leaving = consume(stream, first, stop);
    stream.send(1);
    ASSERT_TRUE(runUntil([&] { return first->size() == 1; }));

    stop.cancel();
    runAsync(std::move(leaving));
    stream.send(2);
    stream.send(3);

    auto second = std::make_shared<QList<int>>();
    auto next = consume(stream, second);
    ASSERT_TRUE(runUntil([&] { return second->size() == 2; }));
    stream.reset();
    runAsync(std::move(next));
    EXPECT_EQ(*first, QList<int>({ 1 }));
    EXPECT_EQ(*second, QList<int>({ 2, 3 }));
}

TEST(RenewingStreamTest, ResetEndsTheLoopAndDropsWhatWasBuffered)
{
    velkin::ensureCoreApplication();
    RenewingStream<int> stream(4);
    stream.send(1);
    stream.reset();
    stream.send(2);

    auto received = std::make_shared<QList<int>>();
    auto consumer = consume(stream, received);
    ASSERT_TRUE(runUntil([&] { return received->size() == 1; }));
    stream.reset();
    runAsync(std::move(consumer));
    EXPECT_EQ(*received, QList<int>({ 2 }));

    // Destroying the stream ends a waiting consumer's loop too.
    auto owned = std::make_unique<RenewingStream<int>>(4);
    auto last = consume(*owned, received);
    QCoreApplication::processEvents();
    owned.reset();
    EXPECT_NO_THROW(runAsync(std::move(last)));
}

TEST(RenewingStreamTest, SendsFromAnotherThreadArriveInOrder)
{
    velkin::ensureCoreApplication();
    RenewingStream<int> stream(1000);
    auto received = std::make_shared<QList<int>>();
    auto consumer = consume(stream, received);
    std::jthread producer([&stream] {
        for (int i = 0; i < 500; ++i)
            stream.send(i);
    });
    ASSERT_TRUE(runUntil([&] { return received->size() == 500; }));
    stream.reset();
    runAsync(std::move(consumer));
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(received->at(i), i);
}
