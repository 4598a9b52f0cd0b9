#pragma once

#include <QString>
#include <QStringView>

namespace velkin {

// Why deleting the account failed.
enum class AccountDeletionFailure {
    // The server did not answer.
    Unreachable,
    // Some connected apps were not removed, so the server kept the account.
    Integrations,
    // The server ended the session instead of deleting: the account and
    // every local file are kept, and the user is signed out.
    SignedOut,
};

// The texts of the account menu's delete item, its confirmation dialog and
// its failure alert.
namespace AccountDeletionCopy {

inline constexpr QStringView menuItem = u"Delete Account\u2026";
inline constexpr QStringView deletingItem = u"Deleting your account\u2026";
inline constexpr QStringView title = u"Delete your Velkin account?";
inline constexpr QStringView message
    = u"This permanently deletes your account and everything saved with it: your memory, interview notes and "
      u"connected apps. Your Velkins and chats are cleared from this computer, and the Velkins' files move to the Trash. "
      u"This can't be undone.";
inline constexpr QStringView deleteButton = u"Delete Account";
inline constexpr QStringView cancelButton = u"Cancel";

// The alert shown when deleting failed.
QString failure(AccountDeletionFailure failure);

} // namespace AccountDeletionCopy

} // namespace velkin
