#pragma once

namespace velkin {

// How a request to delete the account ended.
enum class AccountDeletion {
    Deleted,
    // The server refused the session.
    SignedOut,
    // Some connected apps could not be removed, so the server kept the account.
    IntegrationsFailed,
    // No usable answer.
    Unreachable,
};

} // namespace velkin
