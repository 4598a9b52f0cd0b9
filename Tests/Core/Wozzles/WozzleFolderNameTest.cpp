#include "Core/Wozzles/WozzleFolderName.h"

#include <gtest/gtest.h>

#include <QSet>

namespace velkin {
namespace {

TEST(WozzleFolderNameTest, SlugKeepsPlainLettersAndDigitsJoinedByDashes)
{
    const struct {
        const char* name;
        const char* slug;
    } cases[] = {
        { "Daily Radar", "daily-radar" },
        { "Café Crème 2", "cafe-creme-2" },
        { "  --Idea   Lab!!  ", "idea-lab" },
        { "a - - b", "a-b" },
        { "Ünïcödé", "unicode" },
        { "日本語", "wozzle" },
        { "?!…", "wozzle" },
        { "", "wozzle" },
        { "R2-D2 🤖 bot", "r2-d2-bot" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleFolderName::slug(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug)) << c.name;
}

TEST(WozzleFolderNameTest, UniqueCountsUpFromTwo)
{
    QSet<QString> taken;
    const auto isTaken = [&](const QString& name) { return taken.contains(name); };
    EXPECT_EQ(WozzleFolderName::unique(QStringLiteral("scout"), isTaken), QStringLiteral("scout"));
    taken = { QStringLiteral("scout"), QStringLiteral("scout-2") };
    EXPECT_EQ(WozzleFolderName::unique(QStringLiteral("scout"), isTaken), QStringLiteral("scout-3"));
}

} // namespace
} // namespace velkin
