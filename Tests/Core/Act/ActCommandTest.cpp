#include "Core/Act/ActCommand.h"

#include "ActCommandFixture.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using C = ActCommand;

using fixture::click;
using fixture::scroll;
using fixture::type;

} // namespace

TEST(ActCommandTest, ComputerActionsAndLogNames)
{
    const QString mail = QStringLiteral("Mail");
    EXPECT_EQ(click(4).computerAction(std::nullopt), std::nullopt);
    EXPECT_EQ(click(4, 2).computerAction(mail),
        (ComputerAction { ComputerAction::Click { mail, { ClickTarget::Element { 4 } }, 2, MouseButton::Left } }));
    EXPECT_EQ(scroll(7, ScrollDirection::Up, 3).computerAction(mail),
        (ComputerAction { ComputerAction::Scroll { mail, ClickTarget { ClickTarget::Element { 7 } }, ScrollDirection::Up, 3 } }));
    EXPECT_EQ(scroll(std::nullopt, ScrollDirection::Up, 1).computerAction(mail),
        (ComputerAction { ComputerAction::Scroll { mail, std::nullopt, ScrollDirection::Up, 1 } }));
    EXPECT_EQ((ActCommand { C::Set { 2, QStringLiteral("x") } }.computerAction(mail)),
        (ComputerAction { ComputerAction::SetValue { mail, 2, QStringLiteral("x") } }));
    EXPECT_EQ(type(std::nullopt, "x").computerAction(mail),
        (ComputerAction { ComputerAction::Type { mail, std::nullopt, QStringLiteral("x") } }));
    EXPECT_EQ(ActCommand { C::Open { mail } }.computerAction(std::nullopt), (ComputerAction { ComputerAction::OpenApp { mail } }));
    const QUrl url(QStringLiteral("https://example.com"));
    EXPECT_EQ(ActCommand { C::Url { url } }.computerAction(mail), (ComputerAction { ComputerAction::OpenURL { url, std::nullopt } }));
    for (const ActCommand& handledByTheLoop : { ActCommand { C::SwitchApp { mail } }, ActCommand { C::Done {} },
             ActCommand { C::Stuck {} }, ActCommand { C::Confirm { QStringLiteral("?") } } })
        EXPECT_EQ(handledByTheLoop.computerAction(mail), std::nullopt);

    EXPECT_EQ(ActCommand { C::SwitchApp { mail } }.logName(), QStringLiteral("switch"));
    EXPECT_EQ(click(1).logName(), QStringLiteral("click"));
    EXPECT_EQ(ActCommand { C::Confirm {} }.logName(), QStringLiteral("confirm"));
}
