#include "Core/AppGuides/SitePattern.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SitePattern, ReadsTheWrittenFormInLowercaseWithoutTrailingSlashes)
{
    const struct {
        const char* written;
        const char* host;
        std::optional<const char*> path;
        const char* text;
    } cases[] = {
        {"figma.com", "figma.com", std::nullopt, "figma.com"},
        {"Docs.Google.COM/Document/", "docs.google.com", "/document", "docs.google.com/document"},
        {"figma.com/", "figma.com", std::nullopt, "figma.com"},
        {"figma.com///", "figma.com", std::nullopt, "figma.com"},
        {"*.atlassian.net/wiki", "*.atlassian.net", "/wiki", "*.atlassian.net/wiki"},
        {"*/wp-admin//", "*", "/wp-admin", "*/wp-admin"},
        {"a.com/b/c", "a.com", "/b/c", "a.com/b/c"},
    };
    for (const auto& c : cases) {
        const SitePattern pattern(QString::fromUtf8(c.written));
        EXPECT_EQ(pattern.host, QString::fromUtf8(c.host)) << c.written;
        EXPECT_EQ(pattern.path, c.path ? std::optional(QString::fromUtf8(*c.path)) : std::nullopt) << c.written;
        EXPECT_EQ(pattern.text(), QString::fromUtf8(c.text)) << c.written;
    }
    EXPECT_EQ(SitePattern(u"figma.com/"), SitePattern(u"FIGMA.com"));
    EXPECT_EQ(QSet<SitePattern>({SitePattern(u"a.com/x/"), SitePattern(u"A.com/x")}).size(), 1);
}

TEST(SitePattern, MatchesHttpAddressesOnItsHostAndUnderItsPath)
{
    const struct {
        const char* pattern;
        const char* address;
        bool matches;
    } cases[] = {
        // A bare host: itself and its subdomains, any path, http or https.
        {"figma.com", "https://figma.com", true},
        {"figma.com", "http://www.figma.com/file/abc", true},
        {"figma.com", "HTTPS://WWW.Figma.COM/Files", true},
        {"figma.com", "https://notfigma.com/", false},
        {"figma.com", "https://figma.com.evil.net/", false},
        {"figma.com", "ftp://figma.com/", false},
        {"figma.com", "figma.com", false}, // no scheme
        {"figma.com", "file:///Users/me/figma.com", false},
        // A path: equal, or continued after a "/", in any case.
        {"docs.google.com/document", "https://docs.google.com/document/d/1x/edit", true},
        {"docs.google.com/document", "https://docs.google.com/Document/", true},
        {"docs.google.com/document", "https://docs.google.com/documents", false},
        {"docs.google.com/document", "https://docs.google.com/", false},
        {"docs.google.com/document", "https://docs.google.com/spreadsheets/d/1", false},
        // Percent-encoded paths are compared decoded.
        {"a.com/über", "https://a.com/%C3%BCber/x", true},
        // "*." covers the rest itself and every subdomain of it.
        {"*.atlassian.net/wiki", "https://acme.atlassian.net/wiki/spaces/X", true},
        {"*.atlassian.net/wiki", "https://atlassian.net/wiki", true},
        {"*.atlassian.net/wiki", "https://acme.atlassian.net/wikipedia", false},
        {"*.atlassian.net/wiki", "https://acme.atlassian.net/", false},
        {"*.atlassian.net/wiki", "https://acme.atlassian.com/wiki", false},
        // "*" is any host, but still only http and https with a host.
        {"*/wp-admin", "https://blog.example.org/wp-admin/post.php?post=1", true},
        {"*/wp-admin", "http://127.0.0.1:8080/wp-admin", true},
        {"*/wp-admin", "https://example.org/wp-login.php", false},
        {"*/wp-admin", "file:///wp-admin", false},
        {"*", "mailto:someone@example.org", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SitePattern(QString::fromUtf8(c.pattern)).matches(QUrl(QString::fromUtf8(c.address))), c.matches)
            << c.pattern << " " << c.address;
}

} // namespace
} // namespace velkin
