#include "Core/Input/PostedKeys.h"

#include <algorithm>

namespace velkin {

void PostedKeys::notePosted(quint16 keyCode, const QDateTime& at)
{
    std::lock_guard lock(m_mutex);
    m_posts.push_back({ keyCode, at });
    while (m_posts.size() > limit)
        m_posts.pop_front();
}

bool PostedKeys::claim(quint16 keyCode, const QDateTime& at)
{
    std::lock_guard lock(m_mutex);
    const QDateTime oldest = at.addMSecs(-arrivalWindow.count());
    std::erase_if(m_posts, [&](const Post& post) { return post.at < oldest; });
    const auto match = std::find_if(m_posts.begin(), m_posts.end(), [&](const Post& post) { return post.keyCode == keyCode; });
    if (match == m_posts.end())
        return false;
    m_posts.erase(match);
    return true;
}

} // namespace velkin
