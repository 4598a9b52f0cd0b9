/*
 * Checks that a source with a logo keeps it beside the grid symbol, and that a custom connector
 * without one gets a symbol by its kind: a terminal for a command, a link for a URL.
 */
#include "Core/Notch/SourceAppLook.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

TEST(SourceAppLookTest, TheGlyphSaysWhatKindOfSourceItIs)
{
    const QUrl logo(u"https://example.org/logo.png"_s);
    CustomConnector connector { .id = QUuid::createUuid(), .name = u"Tasks"_s, .slug = u"tasks"_s,
        .kind = CustomConnector::Command { u"tasks-mcp"_s, {} } };
    EXPECT_EQ(SourceAppLook::make(logo, std::nullopt), (SourceAppLook { logo, u"square.grid.2x2"_s }));
    EXPECT_EQ(SourceAppLook::make(std::nullopt, connector).symbol, u"terminal"_s);
    connector.kind = CustomConnector::Url { QUrl(u"https://tasks.example.org/mcp"_s) };
    EXPECT_EQ(SourceAppLook::make(std::nullopt, connector).symbol, u"link"_s);
}

} // namespace
} // namespace velkin
