#pragma once

#include <QString>

#include <optional>

namespace velkin {

// Holds the bearer token the server issues at sign-in: the whole of the
// user's signed-in state. Every operation is safe from any thread (the
// transport reads the token from network tasks); none of them fails or
// reports an error to the caller.
class SessionStore {
public:
    virtual ~SessionStore() = default;

    // The stored token, or nothing. The first read may block its caller for
    // one read of the underlying store.
    virtual std::optional<QString> token() = 0;

    // Stores the token, replacing any earlier one.
    virtual void save(const QString& token) = 0;

    // Removes the token.
    virtual void clear() = 0;
};

} // namespace velkin
