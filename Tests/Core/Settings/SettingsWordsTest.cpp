#include "Core/Settings/LogoAddress.h"
#include "Core/Settings/SettingsWords.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SettingsWordsTest, AnUnknownKeyHasNoTextAndAFailedSearchQuotesTheTrimmedQuery)
{
    EXPECT_EQ(SettingsWords::text(u"general.dock.title"), QStringLiteral("Show in Dock"));
    EXPECT_EQ(SettingsWords::text(u"general.nothing"), std::nullopt);
    const struct {
        const char16_t* query;
        const char16_t* line;
    } cases[] = {
        { u"klingon", u"No languages match \u201Cklingon\u201D." },
        { u" \t klingon \t ", u"No languages match \u201Cklingon\u201D." },
        // Only spaces and tabs are trimmed.
        { u"\nklingon", u"No languages match \u201C\nklingon\u201D." },
        { u"   ", u"No languages match \u201C\u201D." },
    };
    for (const auto& test : cases)
        EXPECT_EQ(SettingsWords::noneMatch(u"languages", test.query), QString::fromUtf16(test.line));
}

TEST(LogoAddressTest, OnlyHttpsOrLoopbackHttpLogosAreLoaded)
{
    const struct {
        const char* address;
        bool loadable;
    } cases[] = {
        { "https://logos.example.com/gmail.png", true },
        { "HTTPS://logos.example.com/gmail.png", true },
        { "http://127.0.0.1:8080/gmail.png", true },
        { "http://localhost/gmail.png", true },
        { "http://[::1]:9/gmail.png", true },
        { "http://logos.example.com/gmail.png", false },
        { "http://127.0.0.1.example.com/gmail.png", false },
        { "file:///etc/passwd", false },
        { "qrc:/logo.png", false },
        { "data:image/png;base64,AAAA", false },
        { "", false },
    };
    for (const auto& test : cases)
        EXPECT_EQ(LogoAddress::loadable(QUrl(QString::fromUtf8(test.address))), test.loadable) << test.address;
}

} // namespace
} // namespace velkin
