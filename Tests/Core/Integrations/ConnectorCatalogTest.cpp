#include "Core/Integrations/ConnectorCatalog.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velkin {
namespace {

QStringList names(const QList<Connector>& connectors)
{
    QStringList result;
    for (const Connector& connector : connectors)
        result.append(connector.name);
    return result;
}

TEST(ConnectorCatalogTest, EveryConnectorHasItsOwnSlug)
{
    const QList<Connector>& all = ConnectorCatalog::connectors();
    ASSERT_EQ(all.size(), 106);
    QSet<QString> slugs;
    for (const Connector& connector : all) {
        slugs.insert(connectorSlug(connector));
        EXPECT_FALSE(connector.detail.isEmpty()) << connector.name.toStdString();
    }
    EXPECT_EQ(slugs.size(), 106);
    EXPECT_EQ(names(all).indexOf(u"Cal.com"), names(all).indexOf(u"Box") + 1);
    EXPECT_EQ(names(all).indexOf(u"Calendly"), names(all).indexOf(u"Cal.com") + 1);

    const struct {
        const char* name;
        const char* slug;
    } cases[] = { { "Cal.com", "cal" }, { "Microsoft Teams", "microsoft_teams" }, { "Google Docs", "googledocs" },
        { "Dynamics 365", "dynamics365" }, { "Obsidian", "obsidian" } };
    for (const auto& test : cases) {
        const auto found = std::find_if(all.begin(), all.end(),
            [&](const Connector& connector) { return connector.name == QString::fromUtf8(test.name); });
        ASSERT_NE(found, all.end()) << test.name;
        EXPECT_EQ(connectorSlug(*found), QString::fromUtf8(test.slug));
    }
}

TEST(ConnectorCatalogTest, SearchAndLookups)
{
    EXPECT_EQ(ConnectorCatalog::matches(QStringLiteral("  \n")).size(), 106);
    const QStringList calendars = names(ConnectorCatalog::matches(QStringLiteral("Calendar")));
    EXPECT_EQ(calendars.first(), u"Google Calendar");
    EXPECT_TRUE(calendars.contains(u"Calendly")) << "its detail mentions calendars";

    EXPECT_EQ(ConnectorCatalog::connector(QStringLiteral("obsidian")), std::nullopt);
    EXPECT_EQ(ConnectorCatalog::connector(QStringLiteral("cal"))->name, u"Cal.com");
    EXPECT_EQ(ConnectorCatalog::composioSlug(QStringLiteral(" google-DOCS ")), u"googledocs");
    EXPECT_EQ(ConnectorCatalog::composioSlug(QStringLiteral("Microsoft Teams")), u"microsoft_teams");
    EXPECT_EQ(ConnectorCatalog::composioSlug(QStringLiteral("Teams")), std::nullopt);
}

TEST(ConnectorCatalogTest, TheAppDirectoryAnswersFirstAndAnUnknownNameIsItsPlainSlug)
{
    AppDirectory directory;
    directory.replace({ { QStringLiteral("teams_local"), QStringLiteral("Teams") },
        { QStringLiteral("github"), QStringLiteral("My GitHub") } });
    EXPECT_EQ(ConnectorCatalog::slug(QStringLiteral("Teams"), directory), u"teams_local");
    EXPECT_EQ(ConnectorCatalog::slug(QStringLiteral("Some App!"), directory), u"someapp");
    EXPECT_EQ(ConnectorCatalog::name(QStringLiteral("github"), directory), u"My GitHub");
    EXPECT_EQ(ConnectorCatalog::name(QStringLiteral("notion"), directory), u"Notion");
    EXPECT_EQ(ConnectorCatalog::name(QStringLiteral("nowhere"), directory), u"nowhere");

    const CatalogueAppNames appNames(directory);
    EXPECT_EQ(appNames.serverApps().size(), 105);
    EXPECT_EQ(appNames.slug(u"Zoho Mail"), u"zoho_mail");
}

} // namespace
} // namespace velkin
