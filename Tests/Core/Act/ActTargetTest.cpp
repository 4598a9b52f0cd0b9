#include "Core/Act/ActTarget.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ActTargetTest, CandidatesAndChoice)
{
    const auto mail = ActTarget::candidate(QStringLiteral("Mail"), QStringLiteral("org.gnome.Evolution"), true, false);
    EXPECT_EQ(mail, (ActTarget { QStringLiteral("Mail"), QStringLiteral("org.gnome.Evolution") }));
    EXPECT_EQ(mail->query(), QStringLiteral("org.gnome.Evolution"));
    const auto byID = ActTarget::candidate(std::nullopt, QStringLiteral("org.x.Y"), true, false);
    EXPECT_EQ(byID, (ActTarget { QStringLiteral("org.x.Y"), QStringLiteral("org.x.Y") }));
    EXPECT_EQ((ActTarget { QStringLiteral("Tool"), std::nullopt }).query(), QStringLiteral("Tool"));

    EXPECT_EQ(ActTarget::candidate(QStringLiteral("Daemon"), std::nullopt, false, false), std::nullopt);
    EXPECT_EQ(ActTarget::candidate(QStringLiteral("Velkin"), std::nullopt, true, true), std::nullopt);
    EXPECT_EQ(ActTarget::candidate(std::nullopt, std::nullopt, true, false), std::nullopt);

    const ActTarget last { QStringLiteral("Notes"), std::nullopt };
    EXPECT_EQ(ActTarget::choose(mail, false, last), mail);
    EXPECT_EQ(ActTarget::choose(mail, true, last), last);
    EXPECT_EQ(ActTarget::choose(std::nullopt, false, last), last);
    EXPECT_EQ(ActTarget::choose(std::nullopt, false, std::nullopt), std::nullopt);
}
