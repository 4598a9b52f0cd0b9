#include "Core/Stores/BackgroundChatArchive.h"

#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

namespace velkin {

BackgroundChatArchive::BackgroundChatArchive(std::shared_ptr<ChatArchiving> inner)
    : m_inner(std::move(inner))
    , m_worker([this](std::stop_token stop) { work(std::move(stop)); })
{
}

BackgroundChatArchive::~BackgroundChatArchive()
{
    flush();
    m_worker.request_stop();
    m_changed.notify_all();
}

QList<Chat> BackgroundChatArchive::load()
{
    flush();
    return m_inner->load();
}

void BackgroundChatArchive::save(const QList<Chat>& chats)
{
    {
        std::lock_guard lock(m_lock);
        m_next = chats;
    }
    m_changed.notify_all();
}

void BackgroundChatArchive::setOnSaved(Saved saved)
{
    flush();
    m_inner->setOnSaved(std::move(saved));
}

void BackgroundChatArchive::flush()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return !m_next && !m_isWriting; });
}

void BackgroundChatArchive::work(std::stop_token stop)
{
    std::unique_lock lock(m_lock);
    for (;;) {
        if (!m_changed.wait(lock, stop, [this] { return m_next.has_value(); }))
            return;
        const QList<Chat> chats = *std::exchange(m_next, std::nullopt);
        m_isWriting = true;
        lock.unlock();
        // Nothing may end this thread but the stop.
        try {
            m_inner->save(chats);
        } catch (...) {
            qCWarning(Log::general).noquote()
                << QStringLiteral("Saving the chats failed: %1").arg(errorText(std::current_exception()));
        }
        lock.lock();
        m_isWriting = false;
        m_changed.notify_all();
    }
}

} // namespace velkin
