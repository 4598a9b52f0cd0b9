#include "Core/AppGuides/AppGuideSkills.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

AppGuide withSites(std::initializer_list<const char16_t*> sites)
{
    AppGuide guide{.id = QStringLiteral("shop"), .name = QStringLiteral("Shop")};
    for (const char16_t* site : sites)
        guide.sites.append(SitePattern(QStringView(site)));
    return guide;
}

TEST(AppGuideSkills, DescriptionNamesAtMostTwoSites)
{
    const QString tail = QStringLiteral(
        " \u2014 where things are, shortcuts, and how to drive it with the computer tools. Use whenever a task "
        "involves Shop.");
    EXPECT_EQ(AppGuideSkills::description(withSites({})), QStringLiteral("How to use Shop") + tail);
    EXPECT_EQ(AppGuideSkills::description(withSites({u"Shop.example/"})),
        QStringLiteral("How to use Shop (shop.example)") + tail);
    EXPECT_EQ(AppGuideSkills::description(withSites({u"a.example", u"*.b.example/admin", u"c.example"})),
        QStringLiteral("How to use Shop (a.example, *.b.example/admin)") + tail);
}

TEST(AppGuideSkills, MarkdownIsFrontMatterTitleSummaryAndBody)
{
    const AppGuide guide{
        .id = QStringLiteral("say-it"),
        .name = QStringLiteral("The \"Say\" App"),
        .summary = QStringLiteral("The \"Say\" App, a \\ test: quotes."),
        .body = QStringLiteral("## Layout\nOne.\n\n## Careful\nTwo."),
    };
    EXPECT_EQ(AppGuideSkills::skillName(guide), QStringLiteral("app-say-it"));
    // Quotes in the description are escaped; backslashes and the rest are not.
    EXPECT_EQ(AppGuideSkills::markdown(guide),
        QStringLiteral("---\n"
                       "name: app-say-it\n"
                       "description: \"How to use The \\\"Say\\\" App \u2014 where things are, shortcuts, and how to "
                       "drive it with the computer tools. Use whenever a task involves The \\\"Say\\\" App.\"\n"
                       "---\n"
                       "# The \"Say\" App\n"
                       "\n"
                       "The \"Say\" App, a \\ test: quotes.\n"
                       "\n"
                       "## Layout\nOne.\n\n## Careful\nTwo.\n"));
}

TEST(AppGuideSkills, StaleEntriesCarryThePrefixButNameNoExportedSkill)
{
    const QSet<QString> exported{QStringLiteral("app-figma")};
    EXPECT_FALSE(AppGuideSkills::isStale(QStringLiteral("app-figma"), exported));
    EXPECT_TRUE(AppGuideSkills::isStale(QStringLiteral("app-system-settings"), exported));
    EXPECT_TRUE(AppGuideSkills::isStale(QStringLiteral("app-"), exported));
    EXPECT_FALSE(AppGuideSkills::isStale(QStringLiteral("App-old"), exported));
    EXPECT_FALSE(AppGuideSkills::isStale(QStringLiteral("my-app-old"), exported));

    const QList<AppGuide> guides{
        {.id = QStringLiteral("a")}, {.id = QStringLiteral("b"), .buddyOnly = true}, {.id = QStringLiteral("c")}};
    EXPECT_EQ(AppGuideSkills::exported(guides), (QList<AppGuide>{guides[0], guides[2]}));
}

} // namespace
} // namespace velkin
