#include "Core/Chats/WebLink.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WebLink, OnlyWebAddressesOpenWhateverTheCaseOfTheirScheme)
{
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        { "https://example.com/a?b=c", true },
        { "http://example.com", true },
        { "HTTPS://EXAMPLE.COM", true },
        { "mailto:ada@example.com", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "velkin://signed-in?state=s", false },
        { "example.com", false },
        { "", false },
        { "http://exa mple.com", false },
    };
    for (const auto& [link, opens] : cases)
        EXPECT_EQ(WebLink::isOpenable(QUrl(QString::fromUtf8(link), QUrl::StrictMode)), opens) << link;
}

} // namespace
} // namespace velkin
