#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// Holds the bearer token the server issues at sign-in: the whole of the
// user's signed-in state. `token()` is safe from any thread (the transport
// reads the token from network tasks); the others belong to the main thread.
// None of them blocks its caller on the underlying store, and none fails or
// reports an error to the caller.
class SessionStore {
public:
    virtual ~SessionStore() = default;

    // Reads the underlying store until it has answered once (later calls
    // then end at once): until then, `token()` gives nothing. False when the
    // store did not answer in time; a later call asks it again.
    virtual QCoro::Task<bool> load() = 0;

    // The token, or nothing.
    virtual std::optional<QString> token() = 0;

    // Stores the token, replacing any earlier one: `token()` gives it at once,
    // the underlying store may follow later.
    virtual void save(const QString& token) = 0;

    // Removes the token, likewise.
    virtual void clear() = 0;
};

} // namespace velkin
