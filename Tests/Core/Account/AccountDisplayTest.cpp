#include "Core/Account/AccountDisplay.h"

#include <gtest/gtest.h>

using namespace velkin;

// The card shows the e-mail, then the system's full name, then the product's
// name; nothing is trimmed for the label.
TEST(AccountDisplayTest, LabelFallsBackFromEmailToFullNameToVelkin)
{
    struct Case {
        std::optional<Account> account;
        QString fullName;
        QString label;
    };
    const Case cases[] = {
        { Account { QStringLiteral("ada@example.com"), QStringLiteral("Ada") }, QStringLiteral("Ada L"),
            QStringLiteral("ada@example.com") },
        { Account { QString(), QStringLiteral("Ada") }, QStringLiteral("Ada L"), QStringLiteral("Ada L") },
        { Account { QString(), QStringLiteral("Ada") }, QString(), QStringLiteral("Velkin") },
        { std::nullopt, QStringLiteral("Ada L"), QStringLiteral("Ada L") },
        { std::nullopt, QString(), QStringLiteral("Velkin") },
        { Account { QStringLiteral("  "), QString() }, QStringLiteral("Ada L"), QStringLiteral("  ") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountDisplay::label(c.account, c.fullName), c.label) << c.label.toStdString();
}

TEST(AccountDisplayTest, MonogramIsTheFirstCharacterOfTheNameOrElseOfTheLabel)
{
    struct Case {
        std::optional<Account> account;
        QString fullName;
        QString monogram;
    };
    const Case cases[] = {
        { std::nullopt, QString(), QStringLiteral("V") },
        { Account { QStringLiteral("zed@example.com"), QStringLiteral(" \tada") }, QString(), QStringLiteral("A") },
        // A name of blanks only: the label (the e-mail) decides.
        { Account { QStringLiteral("zed@example.com"), QStringLiteral(" \t ") }, QString(), QStringLiteral("Z") },
        // Line breaks are not blanks: the name starts with one.
        { Account { QStringLiteral("zed@example.com"), QStringLiteral("\nada") }, QString(),
            QStringLiteral("\n") },
        // One grapheme, even when it is several code points, upper-cased.
        { Account { QString(), QStringLiteral("e\u0301mile") }, QString(), QStringLiteral("E\u0301") },
        { Account { QString(), QStringLiteral("\u00DFo") }, QString(), QStringLiteral("SS") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountDisplay::monogram(c.account, c.fullName), c.monogram);
}
