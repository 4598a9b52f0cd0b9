#pragma once

#include "Core/Stores/ChatArchiving.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace velkin {

// Saves through another archive on a thread of its own, so that encoding and
// writing the chats never holds up the thread that saves: save() keeps the
// list it is given (implicitly shared, so no chat is copied; a later change
// by the caller copies what it changes) and returns. Saves reach the inner
// archive in the order they were made; a save still waiting when a newer one
// comes is dropped, since the newer list replaces it whole. flush() and the
// destructor wait until the last save is written.
class BackgroundChatArchive final : public ChatArchiving {
public:
    explicit BackgroundChatArchive(std::shared_ptr<ChatArchiving> inner);
    ~BackgroundChatArchive() override;

    BackgroundChatArchive(const BackgroundChatArchive&) = delete;
    BackgroundChatArchive& operator=(const BackgroundChatArchive&) = delete;

    // On the caller's thread, after the saves made so far.
    QList<Chat> load() override;
    void save(const QList<Chat>& chats) override;
    void flush() override;
    // The inner archive's outcomes, told on this archive's thread.
    void setOnSaved(Saved saved) override;

private:
    void work(std::stop_token stop);

    std::shared_ptr<ChatArchiving> m_inner;
    std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::optional<QList<Chat>> m_next;
    bool m_isWriting = false;
    // Last, so that it is stopped before the rest goes.
    std::jthread m_worker;
};

} // namespace velkin
