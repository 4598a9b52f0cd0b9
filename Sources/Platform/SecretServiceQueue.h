#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// Generic passwords of the desktop's Secret Service (the keyring), each named
// by a service and an account. libsecret's blocking calls run on a thread of
// this queue's own, one at a time in the order they were asked for, and each
// result comes back to the event loop of the thread that asked: the keyring
// may take seconds to start or wait for the user to unlock it, and the
// interface thread must never wait for that. Any thread may ask. Going away,
// the queue finishes the calls it was given.
class SecretServiceQueue {
public:
    struct Lookup {
        // The item's bytes; absent when there is no item or the call failed.
        std::optional<QByteArray> secret;
        // The Secret Service's description of a failure.
        std::optional<QString> error;
    };

    SecretServiceQueue();
    ~SecretServiceQueue();
    SecretServiceQueue(const SecretServiceQueue&) = delete;
    SecretServiceQueue& operator=(const SecretServiceQueue&) = delete;

    QCoro::Task<Lookup> lookup(QString service, QString account);

    // Adds the item, or replaces the secret of the one there in the same
    // call, so that a failure leaves the old secret in place. The failure's
    // description, or nothing.
    QCoro::Task<std::optional<QString>> store(QString service, QString account, QString label, QByteArray secret);

    // Removes the item; no item is not a failure.
    QCoro::Task<std::optional<QString>> clear(QString service, QString account);

private:
    QThreadPool m_thread;
};

} // namespace velkin
