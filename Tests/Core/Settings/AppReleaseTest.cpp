#include "Core/Settings/AppRelease.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }

} // namespace

TEST(AppReleaseTest, DecodesEveryMemberOfTheDocument)
{
    const auto release = AppRelease::decode(R"({
        "latestVersion": "2.1", "latestBuild": 12, "downloadURL": "HTTPS://example.com/Velkin.zip",
        "links": { "whatsNew": "https://example.com/new", "whatsApp": "http://example.com/wa",
                   "reddit": "https://example.com/r", "support": "help@example.com" },
        "other": true })");
    ASSERT_TRUE(release);
    EXPECT_EQ(*release,
        (AppRelease {
            .latestVersion = QStringLiteral("2.1"),
            .latestBuild = 12,
            .downloadURL = url("https://example.com/Velkin.zip"),
            .links = { url("https://example.com/new"), url("http://example.com/wa"), url("https://example.com/r"),
                QStringLiteral("help@example.com") },
        }));
}

// Only the top level can make the document unusable; each member that breaks
// its rule is left empty on its own.
TEST(AppReleaseTest, ToleratesBadMembersButNotABadDocument)
{
    for (const char* bad : { "[]", "\"release\"", "{", "", "null" })
        EXPECT_EQ(AppRelease::decode(bad), std::nullopt) << bad;

    EXPECT_EQ(AppRelease::decode("{}"), AppRelease {});
    EXPECT_EQ(AppRelease::decode(R"({"links": "https://example.com", "latestVersion": "2"})"),
        (AppRelease { .latestVersion = QStringLiteral("2") }));

    struct Case {
        const char* document;
        AppRelease expected;
    };
    const Case cases[] = {
        { R"({"latestBuild": "12"})", {} },
        { R"({"latestBuild": 12.5})", {} },
        { R"({"latestBuild": 12.0})", { .latestBuild = 12 } },
        { R"({"latestBuild": 1e300})", {} },
        { R"({"latestVersion": 2})", {} },
        { R"({"downloadURL": "mailto:a@example.com"})", {} },
        { R"({"downloadURL": "file:///tmp/Velkin.zip"})", {} },
        { R"({"downloadURL": "velkin://update"})", {} },
        { R"({"downloadURL": "not a url"})", {} },
        { R"({"downloadURL": 5})", {} },
        { R"({"links": {"reddit": "ftp://example.com", "support": 3, "whatsNew": "https://example.com"}})",
            { .links = { .whatsNew = url("https://example.com") } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppRelease::decode(c.document), c.expected) << c.document;
}

TEST(AppReleaseTest, OnlyTheBuildNumberDecidesAnUpdate)
{
    using Answer = AppRelease::Answer;
    const AppRelease release { .latestVersion = QStringLiteral("2.1"), .latestBuild = 12,
        .downloadURL = url("https://example.com/v.zip") };
    EXPECT_EQ(release.answer(11),
        (Answer { Answer::Available { QStringLiteral("2.1"), 12, url("https://example.com/v.zip") } }));
    EXPECT_EQ(release.answer(12), Answer { Answer::UpToDate {} });
    EXPECT_EQ(release.answer(13), Answer { Answer::UpToDate {} });

    EXPECT_EQ((AppRelease { .latestBuild = 12 }).answer(3),
        (Answer { Answer::Available { QStringLiteral("12"), 12, std::nullopt } }));
    EXPECT_EQ((AppRelease { .latestVersion = QStringLiteral("99") }).answer(3), Answer { Answer::UpToDate {} });
}
