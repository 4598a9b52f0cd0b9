#include "Core/Account/InMemorySessionStore.h"

namespace velkin {

InMemorySessionStore::InMemorySessionStore(std::optional<QString> token)
    : m_value(std::move(token))
{
}

QCoro::Task<bool> InMemorySessionStore::load()
{
    co_return true;
}

std::optional<QString> InMemorySessionStore::token()
{
    std::lock_guard lock(m_mutex);
    return m_value;
}

void InMemorySessionStore::save(const QString& token)
{
    std::lock_guard lock(m_mutex);
    m_value = token;
}

void InMemorySessionStore::clear()
{
    std::lock_guard lock(m_mutex);
    m_value.reset();
}

} // namespace velkin
