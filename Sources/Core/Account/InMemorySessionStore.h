#pragma once

#include "Core/Account/SessionStore.h"

#include <mutex>

namespace velkin {

// A session store that keeps the token in memory only, for use without a
// keychain (and in tests).
class InMemorySessionStore final : public SessionStore {
public:
    explicit InMemorySessionStore(std::optional<QString> token = std::nullopt);

    QCoro::Task<bool> load() override;
    std::optional<QString> token() override;
    void save(const QString& token) override;
    void clear() override;

private:
    std::mutex m_mutex;
    std::optional<QString> m_value;
};

} // namespace velkin
