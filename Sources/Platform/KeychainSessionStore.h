#pragma once

#include "Core/Account/SessionStore.h"
#include "Core/Support/SharedTask.h"

#include <QObject>

#include <chrono>
#include <mutex>
#include <optional>

namespace velkin {

// The session token as one item of the desktop's Secret Service (the
// keyring), found by its service and account, and cached in memory. Every
// keyring call is asynchronous (libsecret's own, answered on this thread's
// event loop), so a keyring that is slow, locked behind a prompt or never
// answers holds up no window: each call gives up after `answerWithin`.
//
// The keyring is read by load() until it has answered once; writes keep the
// cache current at once and reach the keyring in the background, the newest
// wish last. Each wait for an answer starts once the event loop runs, which
// is what delivers the answer. The token is never kept anywhere else: when
// no Secret Service answers, the token lives in this process only, and the
// log says so.
class KeychainSessionStore final : public QObject, public SessionStore {
    Q_OBJECT
public:
    struct Config {
        // The longest wait for one answer of the Secret Service.
        std::chrono::milliseconds answerWithin { 10'000 };
    };

    // Touches nothing yet.
    KeychainSessionStore(QString service, QString account, Config config, QObject* parent = nullptr);
    KeychainSessionStore(QString service, QString account);
    ~KeychainSessionStore() override;

    // Any failure reads as no token; false only when the keyring did not
    // answer in time (nor was the token written meanwhile). A later call
    // then asks the keyring again.
    QCoro::Task<bool> load() override;
    std::optional<QString> token() override;
    void save(const QString& token) override;
    void clear() override;

    // Copies the token of an older item (same account, service `service`)
    // into this store when this store holds none. An older item that is
    // locked is passed over without asking the user; it is left in place.
    QCoro::Task<void> adoptLegacy(QString service);

    // Ends once the keyring holds what the last save or clear asked for, or
    // gave up on it.
    QCoro::Task<void> written();

    // For quitting, outside any coroutine: lets the event loop run until the
    // last write has ended or `within` has passed.
    void finishWriting(std::chrono::milliseconds within);

private:
    // What the keyring should hold: a token, or nothing.
    using Wish = std::optional<QString>;

    QCoro::Task<bool> read();
    // Whether the token is known: read, or written since.
    bool isKnown();
    QCoro::Task<void> writeWishes();
    void wish(Wish wish);

    const QString m_service;
    const QString m_account;
    const Config m_config;
    std::mutex m_mutex;
    // Outer: read (or written) yet? Inner: the token. Guarded by m_mutex.
    std::optional<std::optional<QString>> m_cached;
    // The one read of the keyring, once started.
    SharedTask<bool> m_loading;
    // The newest wish not yet handed to the keyring.
    std::optional<Wish> m_wish;
    // Hands the wishes over one after the other while there are any.
    SharedTask<void> m_writing;
};

} // namespace velkin
