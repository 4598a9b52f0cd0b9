#include "Core/Account/AccountDisplay.h"

#include "Core/Support/Text.h"

namespace velkin::AccountDisplay {

QString label(const std::optional<Account>& account, const QString& fullName)
{
    if (account && !account->email.isEmpty())
        return account->email;
    if (!fullName.isEmpty())
        return fullName;
    return QStringLiteral("Velkin");
}

QString monogram(const std::optional<Account>& account, const QString& fullName)
{
    QString source = account ? Text::trimmedWhitespace(account->name) : QString();
    if (source.isEmpty())
        source = label(account, fullName);
    // Upper-casing may give more than one letter ("ß" gives "SS").
    return Text::prefixCharacters(source, 1).toUpper();
}

} // namespace velkin::AccountDisplay
