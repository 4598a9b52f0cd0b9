#pragma once

#include "Core/Account/SessionStore.h"

#include <mutex>
#include <optional>

namespace velkin {

// The session token as one item of the desktop's Secret Service (the
// keyring), found by its service and account, and cached in memory. The
// keyring is read at most once in the life of a store; writes keep the cache
// current. All calls are synchronous and serialised under one lock, so the
// first token() may block its caller for one keyring read.
//
// The token is never kept anywhere else: when no Secret Service is running,
// saving logs the failure and the token lives in this process only.
class KeychainSessionStore final : public SessionStore {
public:
    // Touches nothing yet.
    KeychainSessionStore(QString service, QString account);

    // Any failure reads as no token.
    std::optional<QString> token() override;
    void save(const QString& token) override;
    void clear() override;

    // Copies the token of an older item (same account, service `service`)
    // into this store when this store holds none. An older item that is
    // locked is passed over without asking the user; it is left in place.
    void adoptLegacy(const QString& service);

private:
    const QString m_service;
    const QString m_account;
    std::mutex m_mutex;
    // Outer: read yet? Inner: the token.
    std::optional<std::optional<QString>> m_cached;
};

} // namespace velkin
