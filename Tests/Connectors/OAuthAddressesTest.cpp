#include "Connectors/OAuthAddresses.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QUrl urlOf(const char* text)
{
    return QUrl(QString::fromUtf8(text));
}

QStringList texts(const QList<QUrl>& urls)
{
    QStringList result;
    for (const QUrl& item : urls)
        result.append(item.toString());
    return result;
}

TEST(OAuthAddressesTest, OriginKeepsAnExplicitPortAndLowersTheRest)
{
    EXPECT_EQ(OAuthAddresses::origin(urlOf("HTTPS://Example.COM:443/a/b?q")), QStringLiteral("https://example.com:443"));
    EXPECT_EQ(OAuthAddresses::origin(urlOf("http://127.0.0.1:8080/mcp")), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(OAuthAddresses::origin(urlOf("https://example.com")), QStringLiteral("https://example.com"));
}

TEST(OAuthAddressesTest, PathDropsTrailingSlashes)
{
    EXPECT_EQ(OAuthAddresses::path(urlOf("https://a/mcp/")), QStringLiteral("/mcp"));
    EXPECT_EQ(OAuthAddresses::path(urlOf("https://a/")), QString());
    EXPECT_EQ(OAuthAddresses::path(urlOf("https://a")), QString());
    EXPECT_EQ(OAuthAddresses::path(urlOf("https://a/x%20y")), QStringLiteral("/x y"));
}

TEST(OAuthAddressesTest, CanonicalResourceLowersAndDropsQueryFragmentAndLoneSlash)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "HTTPS://Example.COM/", "https://example.com" },
        { "https://example.com/MCP/?x=1#f", "https://example.com/MCP/" },
        { "https://example.com:8443/mcp", "https://example.com:8443/mcp" },
        { "https://user@example.com/mcp", "https://user@example.com/mcp" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(OAuthAddresses::canonicalResource(urlOf(test.in)), QString::fromUtf8(test.out)) << test.in;
}

TEST(OAuthAddressesTest, TrustsHttpsAndPlainHttpOnThisMachineOnly)
{
    const struct {
        const char* address;
        bool trusted;
    } cases[] = {
        { "https://auth.example/token", true },
        { "http://127.0.0.1:9000/token", true },
        { "http://localhost/token", true },
        { "http://[::1]:9000/token", true },
        { "http://auth.example/token", false },
        { "http://192.168.1.5/token", false },
        { "ftp://auth.example/token", false },
        { "javascript:alert(1)", false },
        { "/relative", false },
    };
    for (const auto& test : cases)
        EXPECT_EQ(OAuthAddresses::isTrusted(urlOf(test.address)), test.trusted) << test.address;
}

TEST(OAuthAddressesTest, ResourceMetadataCandidatesInOrder)
{
    EXPECT_EQ(texts(OAuthAddresses::resourceMetadataCandidates(urlOf("https://mcp.example/v1/mcp/"),
                  urlOf("https://mcp.example/meta"))),
        (QStringList { QStringLiteral("https://mcp.example/meta"),
            QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource/v1/mcp"),
            QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource") }));
    // A server without a path has only the root candidate.
    EXPECT_EQ(texts(OAuthAddresses::resourceMetadataCandidates(urlOf("https://mcp.example/"), std::nullopt)),
        QStringList { QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource") });
    // A named address that may not be used is never a candidate.
    EXPECT_EQ(OAuthAddresses::resourceMetadataCandidates(urlOf("https://mcp.example"), urlOf("http://evil.example/m")).size(), 1);
}

TEST(OAuthAddressesTest, AuthorizationServerCandidatesInOrder)
{
    EXPECT_EQ(texts(OAuthAddresses::authorizationServerCandidates(urlOf("https://auth.example/tenant"))),
        (QStringList { QStringLiteral("https://auth.example/.well-known/oauth-authorization-server/tenant"),
            QStringLiteral("https://auth.example/.well-known/openid-configuration/tenant"),
            QStringLiteral("https://auth.example/tenant/.well-known/openid-configuration"),
            QStringLiteral("https://auth.example/.well-known/oauth-authorization-server"),
            QStringLiteral("https://auth.example/.well-known/openid-configuration") }));
    EXPECT_EQ(OAuthAddresses::authorizationServerCandidates(urlOf("https://auth.example")).size(), 2);
}

} // namespace
} // namespace velkin
