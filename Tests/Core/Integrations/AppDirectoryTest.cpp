#include "Core/Integrations/AppDirectory.h"

#include <gtest/gtest.h>

using velkin::AppDirectory;

namespace {

AppDirectory::Names names(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    AppDirectory::Names result;
    for (const auto& [slug, name] : entries)
        result.emplace(QString::fromUtf8(slug), QString::fromUtf8(name));
    return result;
}

} // namespace

TEST(AppDirectoryTest, NamesAndExactSlugs)
{
    AppDirectory directory;
    EXPECT_EQ(directory.name(QStringLiteral("mcp_my_notes")), std::nullopt);

    directory.replace(names({ { "mcp_my_notes", "My Notes" } }));
    EXPECT_EQ(directory.name(QStringLiteral("mcp_my_notes")), QStringLiteral("My Notes"));
    EXPECT_EQ(directory.name(QStringLiteral("MCP_MY_NOTES")), std::nullopt);
    EXPECT_EQ(directory.name(QStringLiteral(" mcp_my_notes")), std::nullopt);
    EXPECT_EQ(directory.exactSlug(u" MCP_MY_NOTES\n"), QStringLiteral("mcp_my_notes"));
    EXPECT_EQ(directory.exactSlug(u"my notes"), std::nullopt);

    directory.replace({});
    EXPECT_EQ(directory.name(QStringLiteral("mcp_my_notes")), std::nullopt);
}

TEST(AppDirectoryTest, FindsTheSlugOfASpokenOrTypedApp)
{
    AppDirectory directory;
    directory.replace(names({ { "mcp_my_notes", "My Notes" }, { "obsidian", "Obsidian" }, { "mcp_日本", "日本" } }));
    for (const char16_t* input : { u"my notes", u"MY-NOTES", u"mcp_my_notes", u"  Mcp My Notes \t", u"mymcpnotes" }) {
        const auto expected = QStringView(input) == u"mymcpnotes" ? std::nullopt
                                                                  : std::optional(QStringLiteral("mcp_my_notes"));
        EXPECT_EQ(directory.slug(input), expected) << QString::fromUtf16(input).toStdString();
    }
    EXPECT_EQ(directory.slug(u"obsidian"), QStringLiteral("obsidian"));
    EXPECT_EQ(directory.slug(u"mcp_日本"), QStringLiteral("mcp_日本"));
    // A name without letters or digits must not stand for an app whose name
    // has none either.
    EXPECT_EQ(directory.slug(u"   "), std::nullopt);
    EXPECT_EQ(directory.slug(u"—"), std::nullopt);
}

TEST(AppDirectoryTest, SlugOrderDecidesBetweenTwoMatches)
{
    AppDirectory directory;
    directory.replace(names({ { "mcp_notes_2", "Notes" }, { "mcp_notes", "Notes" } }));
    EXPECT_EQ(directory.slug(u"notes"), QStringLiteral("mcp_notes"));
}

TEST(AppDirectoryTest, AppOfActionTakesTheLongestSlug)
{
    AppDirectory directory;
    directory.replace(names({ { "mcp_notes", "Notes" }, { "mcp_notes_work", "Work notes" }, { "obsidian", "Obsidian" } }));
    EXPECT_EQ(directory.app(u"MCP_NOTES_WORK_SEARCH"), QStringLiteral("mcp_notes_work"));
    EXPECT_EQ(directory.app(u"mcp_notes_search"), QStringLiteral("mcp_notes"));
    EXPECT_EQ(directory.app(u"OBSIDIAN"), std::nullopt);
    EXPECT_EQ(directory.app(u"GMAIL_SEND_EMAIL"), std::nullopt);
}
