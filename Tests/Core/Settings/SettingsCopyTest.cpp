#include "Core/Settings/SettingsCopy.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SettingsCopyTest, VersionUpdateAndDiagnosticsLines)
{
    using Answer = AppRelease::Answer;
    EXPECT_EQ(SettingsCopy::versionLine(QStringLiteral("1.2"), 34), u"You're on version 1.2 (34).");
    EXPECT_EQ(SettingsCopy::footer(QStringLiteral("1.2"), 34), u"Velkin 1.2 (34)");
    EXPECT_EQ(SettingsCopy::updateLine({ Answer::Available { QStringLiteral("2.0"), 0, std::nullopt } }),
        u"Version 2.0 (0) is available.");
    EXPECT_EQ(SettingsCopy::updateLine({ Answer::UpToDate {} }), u"You're up to date.");
    EXPECT_EQ(SettingsCopy::updateLine({ Answer::Failed {} }), u"Couldn't check for updates. Try again later.");
    EXPECT_EQ(SettingsCopy::diagnostics(QStringLiteral("1.2"), 34, QStringLiteral("Debian 12"), false, QString()),
        u"Velkin 1.2 (34) \u00B7 Debian 12 \u00B7 server unreachable \u00B7 ");
}

TEST(SettingsCopyTest, TheProblemMailCarriesTheDiagnosticsWhateverTheyHold)
{
    const QString diagnostics = QStringLiteral("Velkin 1 (2) & more = 100% #hash?");
    const std::optional<QUrl> mail = SettingsCopy::reportMailURL(QStringLiteral("help@example.org"), diagnostics);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->scheme(), u"mailto");
    EXPECT_EQ(mail->path(), u"help@example.org");
    const QUrlQuery query(*mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), u"Velkin problem");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("\n\n\u2014\n") + diagnostics);
    EXPECT_EQ(SettingsCopy::reportMailURL(QString(), diagnostics), std::nullopt);
}

} // namespace
} // namespace velkin
