#include "Core/Integrations/IntegrationRules.h"

#include <gtest/gtest.h>

using velkin::Connector;
using velkin::IntegrationButtonStyle;
using velkin::IntegrationDot;
using velkin::IntegrationRowDisplay;
using velkin::IntegrationState;
using velkin::IntegrationStatus;
using velkin::LocalToolStatus;
namespace IntegrationRules = velkin::IntegrationRules;

namespace {

constexpr auto Blue = IntegrationButtonStyle::Blue;
constexpr auto White = IntegrationButtonStyle::White;
constexpr auto Green = IntegrationDot::Green;
constexpr auto Amber = IntegrationDot::Amber;

std::optional<QString> optionalText(const char* line)
{
    return QString::fromUtf8(line);
}

IntegrationRowDisplay display(std::optional<QString> status, std::optional<IntegrationDot> dot, const char* button,
                              IntegrationButtonStyle style, bool enabled, std::optional<QString> secondary = std::nullopt)
{
    return { std::move(status), dot, QString::fromUtf8(button), style, enabled, std::move(secondary) };
}

} // namespace

TEST(IntegrationRulesTest, StateOfAServerIntegration)
{
    using S = IntegrationStatus;
    struct Case {
        std::optional<S> server;
        bool sheetOpen, abandoned, unavailable;
        IntegrationState expected;
    };
    const Case cases[] = {
        { S::Ready, true, false, true, IntegrationState::Unavailable },
        { S::Ready, true, false, false, IntegrationState::Connecting },
        { S::Ready, false, true, false, IntegrationState::Ready },
        { S::Connecting, false, true, false, IntegrationState::None },
        { S::Connecting, false, false, false, IntegrationState::Connecting },
        { S::Reconnect, false, true, false, IntegrationState::Reconnect },
        { std::nullopt, false, true, false, IntegrationState::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntegrationRules::state(c.server, c.sheetOpen, c.abandoned, c.unavailable), c.expected);
    EXPECT_TRUE(IntegrationRules::isConnected(IntegrationState::Reconnect));
    EXPECT_FALSE(IntegrationRules::isConnected(IntegrationState::Connecting));
}

TEST(IntegrationRulesTest, CatalogueRows)
{
    using K = Connector::Kind;
    EXPECT_EQ(IntegrationRules::row(IntegrationState::None, K::Composio, true, {}), display({}, {}, "Connect", Blue, true));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::None, K::Composio, false, {}), display({}, {}, "Connect", Blue, false));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Connecting, K::Composio, true, {}),
              display(optionalText("Connecting…"), {}, "Connect", Blue, false));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Ready, K::Composio, true, {}),
              display(optionalText("Ready"), Green, "Disconnect", White, true));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Reconnect, K::Composio, false, {}),
              display(optionalText("Sign in again"), Amber, "Reconnect", Blue, false));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Unavailable, K::Composio, true, {}),
              display(optionalText("Can't be connected yet"), {}, "Connect", Blue, false));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Ready, K::Composio, true, optionalText("Disconnected Gmail")),
              display(optionalText("Disconnected Gmail"), {}, "Disconnect", White, true));
    EXPECT_EQ(IntegrationRules::row(IntegrationState::Ready, K::LocalSkill, true, optionalText("x")),
              display({}, {}, "Configure", Blue, false));
}

TEST(IntegrationRulesTest, CustomAndVaultRows)
{
    const LocalToolStatus failed { LocalToolStatus::Failed { QStringLiteral("Exited with 1") } };
    const LocalToolStatus ready { LocalToolStatus::Ready {} };
    EXPECT_EQ(IntegrationRules::customRow({ LocalToolStatus::Checking {} }, 0), display(optionalText("Checking…"), {}, "Edit", White, true));
    EXPECT_EQ(IntegrationRules::customRow({ LocalToolStatus::SigningIn {} }, 0),
              display(optionalText("Signing in…"), {}, "Sign in", Blue, false, optionalText("Edit")));
    EXPECT_EQ(IntegrationRules::customRow(ready, 1), display(optionalText("Connected, 1 tool"), Green, "Edit", White, true));
    EXPECT_EQ(IntegrationRules::customRow(ready, 0), display(optionalText("Connected, 0 tools"), Green, "Edit", White, true));
    EXPECT_EQ(IntegrationRules::customRow({ LocalToolStatus::SignIn {} }, 3),
              display(optionalText("Sign in again"), Amber, "Sign in", Blue, true, optionalText("Edit")));
    EXPECT_EQ(IntegrationRules::customRow({ LocalToolStatus::TokenRejected {} }, 3),
              display(optionalText("Token rejected"), Amber, "Edit token", White, true));
    EXPECT_EQ(IntegrationRules::customRow(failed, 3), display(optionalText("Couldn't connect"), Amber, "Edit", White, true));

    EXPECT_EQ(IntegrationRules::obsidianRow(std::nullopt, true), display({}, {}, "Configure", Blue, true));
    EXPECT_EQ(IntegrationRules::obsidianRow(ready, false), display(optionalText("Ready"), Green, "Configure", White, false));
    EXPECT_EQ(IntegrationRules::obsidianRow(LocalToolStatus { LocalToolStatus::SignIn {} }, true),
              display(optionalText("Checking…"), {}, "Configure", White, true));
    EXPECT_EQ(IntegrationRules::obsidianRow(failed, true), display(optionalText("Can't find the vault"), Amber, "Configure", Blue, true));
}

TEST(IntegrationRulesTest, CaptionsAndAccountLabels)
{
    EXPECT_EQ(IntegrationRules::caption(false, true, true), optionalText("Sign in to connect apps."));
    EXPECT_EQ(IntegrationRules::caption(false, false, false), optionalText("Sign in to connect apps."));
    EXPECT_EQ(IntegrationRules::caption(true, true, true), std::nullopt);
    EXPECT_EQ(IntegrationRules::caption(true, false, true),
              optionalText("Connecting apps isn't set up on the server yet. Custom connectors still work."));
    EXPECT_EQ(IntegrationRules::caption(true, true, false), optionalText("Couldn't reach the server"));
    EXPECT_EQ(IntegrationRules::caption(true, false, false), optionalText("Couldn't reach the server"));

    EXPECT_EQ(IntegrationRules::defaultLabel(QStringList {}), u"Account 2");
    EXPECT_EQ(IntegrationRules::defaultLabel(QStringList { QStringLiteral("account 2"), QStringLiteral("Account 3") }),
              u"Account 4");
    EXPECT_EQ(IntegrationRules::defaultLabel(QStringList { QStringLiteral("Account 3") }), u"Account 2");
    EXPECT_EQ(IntegrationRules::defaultLabel(qsizetype(7)), u"Account 7");
    EXPECT_EQ(IntegrationRules::accountsStatus(2), u"2 accounts");

    // A custom connector's numbered actions: three lines at most, then how
    // many more.
    const velkin::LocalToolNaming::Renamed list { QStringLiteral("list"), QStringLiteral("MCP_GITHUB_ISSUES_LIST_2"),
        QStringLiteral("MCP_GITHUB_ISSUES_LIST"), QStringLiteral("GitHub") };
    EXPECT_EQ(IntegrationRules::renamedActions({}), QString());
    EXPECT_EQ(IntegrationRules::renamedActions({ list }),
        u"The tool \u201Clist\u201D is named MCP_GITHUB_ISSUES_LIST_2, since GitHub has an action named "
        u"MCP_GITHUB_ISSUES_LIST.");
    const QStringList four = IntegrationRules::renamedActions(QList<velkin::LocalToolNaming::Renamed>(4, list)).split(u'\n');
    EXPECT_EQ(four.size(), 4);
    EXPECT_EQ(four.last(), u"1 more tool is numbered the same way.");
    EXPECT_EQ(IntegrationRules::renamedActions(QList<velkin::LocalToolNaming::Renamed>(5, list)).split(u'\n').last(), u"2 more tools are numbered the same way.");
}
