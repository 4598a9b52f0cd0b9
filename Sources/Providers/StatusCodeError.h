#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// A server answer with a status the request does not accept. Its message is
// "The server answered " and the code. Each client throws a type of its own
// so that callers can tell whose request failed.
class StatusCodeError : public Error {
public:
    explicit StatusCodeError(int statusCode);

    int statusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

// A sign-in or account request answered with an unwanted status.
class AuthError : public StatusCodeError {
public:
    using StatusCodeError::StatusCodeError;
    bool operator==(const AuthError& other) const { return statusCode() == other.statusCode(); }
};

// A profile or intro request answered with an unwanted status.
class ProfileError : public StatusCodeError {
public:
    using StatusCodeError::StatusCodeError;
    bool operator==(const ProfileError& other) const { return statusCode() == other.statusCode(); }
};

} // namespace velkin
