#include "Core/Account/InMemorySessionStore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using velkin::InMemorySessionStore;

TEST(InMemorySessionStoreTest, SavesReadsAndClearsTheToken)
{
    InMemorySessionStore store;
    EXPECT_EQ(store.token(), std::nullopt);
    store.save(QStringLiteral("first"));
    store.save(QStringLiteral("second"));
    EXPECT_EQ(store.token(), QStringLiteral("second"));
    store.clear();
    EXPECT_EQ(store.token(), std::nullopt);
    EXPECT_EQ(InMemorySessionStore(QStringLiteral("given")).token(), QStringLiteral("given"));
}

TEST(InMemorySessionStoreTest, ReadersOnOtherThreadsSeeWholeTokens)
{
    InMemorySessionStore store(QStringLiteral("a"));
    std::atomic<int> torn = 0;
    {
        std::vector<std::jthread> readers;
        for (int i = 0; i < 4; ++i)
            readers.emplace_back([&] {
                for (int n = 0; n < 2000; ++n) {
                    const auto token = store.token();
                    torn += token && *token != QStringLiteral("a") && *token != QStringLiteral("bb");
                }
            });
        for (int n = 0; n < 2000; ++n)
            store.save(n % 2 ? QStringLiteral("a") : QStringLiteral("bb"));
    }
    EXPECT_EQ(torn, 0);
}
