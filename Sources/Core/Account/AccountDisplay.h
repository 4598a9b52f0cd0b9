#pragma once

#include "Core/Account/Account.h"

#include <QString>

#include <optional>

// The label and the one-letter monogram of the account card. `fullName` is
// the user's name as the system knows it apart from the account (may be
// empty); `account` is absent while nobody is signed in.
namespace velkin::AccountDisplay {

// The e-mail when there is one, else the full name, else "Velkin". Nothing is
// trimmed: an e-mail of blanks counts as present.
QString label(const std::optional<Account>& account, const QString& fullName);

// The first character of the account's name without surrounding blanks, or of
// the label when that name is empty, upper-cased.
QString monogram(const std::optional<Account>& account, const QString& fullName);

} // namespace velkin::AccountDisplay
