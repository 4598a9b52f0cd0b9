#include "Core/Computer/ElementList.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

ComputerElement element(qint64 index, QString role, QString label)
{
    return { index, std::move(role), std::move(label), std::nullopt, QRectF(10, 20, 30, 40), QRectF(5, 10, 15, 20), true,
        false };
}

} // namespace

TEST(ElementListTest, ElementLines)
{
    ComputerElement field = element(4, QStringLiteral("text area"), QStringLiteral("Notes"));
    field.value = QStringLiteral("hi");
    ComputerElement password = element(5, QStringLiteral("secure text field"), QStringLiteral("Password"));
    password.value = QStringLiteral("never shown");
    password.isSecure = true;
    password.isEnabled = false;
    ComputerElement fractional = element(6, QStringLiteral("button"), QString());
    fractional.frame = QRectF(1.7, 2.2, 3.9, 4.5);

    EXPECT_EQ(ElementList::line(element(3, QStringLiteral("button"), QStringLiteral("OK")), true),
        QStringLiteral("[3]* button \"OK\"  @ 10,20 30x40"));
    EXPECT_EQ(ElementList::line(field, false), QStringLiteral("[4] text area \"Notes\" = \"hi\"  @ 10,20 30x40"));
    EXPECT_EQ(ElementList::line(password, false),
        QStringLiteral("[5] secure text field \"Password\" (not readable) (disabled)  @ 10,20 30x40"));
    EXPECT_EQ(ElementList::line(fractional, false), QStringLiteral("[6] button \"\"  @ 1,2 3x4"));
}

TEST(ElementListTest, ReadingText)
{
    ComputerState untitled;
    untitled.app = QStringLiteral("Finder");
    EXPECT_EQ(ElementList::text(untitled), QStringLiteral("Finder \u2014 untitled window"));

    ComputerState reading;
    reading.app = QStringLiteral("Safari");
    reading.windowTitle = QStringLiteral("Start");
    reading.otherWindows = { QStringLiteral("A"), QStringLiteral("B") };
    reading.note = QStringLiteral("A note.");
    reading.elements = { element(1, QStringLiteral("link"), QStringLiteral("Home")),
        element(2, QStringLiteral("button"), QStringLiteral("Go")) };
    reading.focusedIndex = 2;
    reading.truncated = true;
    AppGuide guide;
    guide.id = QStringLiteral("safari");
    guide.name = QStringLiteral("Safari");

    EXPECT_EQ(ElementList::text(reading, &guide),
        QStringLiteral("Safari \u2014 \"Start\"\n"
                       "Guide: the app-safari skill explains how Safari works.\n"
                       "Other windows: \"A\", \"B\"\n"
                       "A note.\n"
                       "[1] link \"Home\"  @ 10,20 30x40\n"
                       "[2]* button \"Go\"  @ 10,20 30x40\n"
                       "\u2026more; scroll or name a window to see the rest"));
}

TEST(ElementListTest, AppsText)
{
    EXPECT_EQ(ElementList::appsText({}), QStringLiteral("No apps are open."));
    const QList<ComputerApp> apps {
        { QStringLiteral("beta"), std::nullopt, 1, false, { QString() }, std::nullopt },
        { QStringLiteral("Alpha"), QStringLiteral("org.alpha"), 2, false, { QStringLiteral("One"), QString(), QStringLiteral("Two") },
            std::nullopt },
        { QStringLiteral("Zed"), std::nullopt, 3, true, {}, std::nullopt },
    };
    EXPECT_EQ(ElementList::appsText(apps),
        QStringLiteral("Zed, frontmost, no named windows\n"
                       "Alpha (org.alpha), windows: \"One\", \"Two\"\n"
                       "beta, no named windows"));
}
