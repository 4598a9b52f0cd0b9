#include "Core/Stores/BackgroundChatArchive.h"

#include "Core/Stores/ChatStore.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// An archive whose saves wait until the test lets them end, and which tells
// whether the receiver of its outcomes was replaced while one was under way.
class GatedChatArchive final : public ChatArchiving {
public:
    QList<Chat> load() override { return {}; }

    void save(const QList<Chat>&) override
    {
        std::unique_lock lock(m_lock);
        m_isSaving = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_isReleased; });
        m_isSaving = false;
        if (m_saved)
            m_saved({ QStringLiteral("chats.json"), 0 });
    }

    void setOnSaved(Saved saved) override
    {
        std::lock_guard lock(m_lock);
        if (m_isSaving) {
            m_replacedWhileSaving = true;
            // Nothing else would end the save now.
            m_isReleased = true;
            m_changed.notify_all();
        }
        m_saved = std::move(saved);
    }

    bool waitUntilSaving()
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, TestTime::scaled(5s), [this] { return m_isSaving; });
    }

    // Lets the save under way end a moment from now, from another thread:
    // the test's own thread may be waiting for it then.
    std::jthread releaseSoon()
    {
        return std::jthread([this] {
            std::this_thread::sleep_for(100ms);
            std::lock_guard lock(m_lock);
            m_isReleased = true;
            m_changed.notify_all();
        });
    }

    bool replacedWhileSaving()
    {
        std::lock_guard lock(m_lock);
        return m_replacedWhileSaving;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_isSaving = false;
    bool m_isReleased = false;
    bool m_replacedWhileSaving = false;
    Saved m_saved;
};

// The writer's thread may be telling the outcome of a save when the receiver
// changes: the change waits for the save.
TEST(BackgroundChatArchiveTest, TheOutcomesReceiverChangesOnlyBetweenSaves)
{
    const auto gated = std::make_shared<GatedChatArchive>();
    BackgroundChatArchive background(gated);
    background.setOnSaved([](const DataFile::WriteResult&) { });
    background.save({ fixture::plainChat() });
    ASSERT_TRUE(gated->waitUntilSaving());
    const std::jthread release = gated->releaseSoon();
    background.setOnSaved({});
    EXPECT_FALSE(gated->replacedWhileSaving());
}

// A store that goes (at quit) while its last save is being written: the
// save's outcome reaches the store's retry before the retry goes, never
// after. Only a sanitizer sees the other order, as a use after free.
TEST(BackgroundChatArchiveTest, AStoreGoneWhileItsSaveIsWrittenHearsTheOutcomeFirst)
{
    ensureCoreApplication();
    FakeClock clock;
    const auto gated = std::make_shared<GatedChatArchive>();
    std::optional<std::jthread> release;
    {
        ChatStore store({ std::make_shared<BackgroundChatArchive>(gated), clock, clock });
        store.appendUser(QStringLiteral("The last words before quitting"), ChatTurnTarget::newChat());
        clock.advance(1s);
        ASSERT_TRUE(gated->waitUntilSaving()) << "the change was never saved";
        release = gated->releaseSoon();
    }
    EXPECT_FALSE(gated->replacedWhileSaving());
}

} // namespace
} // namespace velkin
