#include "Core/Computer/ComputerProgress.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ComputerProgressTest, LinesByTool)
{
    const QList<ComputerApp> apps {
        { QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"), 1, true, {}, std::nullopt },
        { QStringLiteral("Notes"), std::nullopt, 2, false, {}, std::nullopt },
        { QStringLiteral("Notion"), std::nullopt, 3, false, {}, std::nullopt },
    };
    const QString longLink = QStringLiteral("mailto:someone.with.a.rather.long.name@example.com");
    struct Case {
        const char16_t* tool;
        QMap<QString, QString> arguments;
        QString line;
    };
    const Case cases[] = {
        { u"list_apps", {}, QStringLiteral("Looking at your apps") },
        { u"get_app_state", { { QStringLiteral("app"), QStringLiteral(" safari\t") } }, QStringLiteral("Looking at Safari") },
        { u"click", { { QStringLiteral("app"), QStringLiteral("safari") } }, QStringLiteral("Clicking in Safari") },
        { u"click", { { QStringLiteral("app"), QStringLiteral("no") } }, QStringLiteral("Clicking in no") },
        { u"click", { { QStringLiteral("app"), QStringLiteral("mail") } }, QStringLiteral("Clicking in mail") },
        { u"click", { { QStringLiteral("app"), QStringLiteral("  ") } }, QStringLiteral("Clicking in an app") },
        { u"type_text", {}, QStringLiteral("Typing in an app") },
        { u"set_value", { { QStringLiteral("app"), QStringLiteral("Notes") } }, QStringLiteral("Typing in Notes") },
        { u"open_app", { { QStringLiteral("app"), QStringLiteral("saf") } }, QStringLiteral("Opening saf") },
        { u"open_app", { { QStringLiteral("app"), QStringLiteral("com.apple.safari") } }, QStringLiteral("Opening Safari") },
        { u"press_key", { { QStringLiteral("app"), QStringLiteral("Safari") }, { QStringLiteral("keys"), QStringLiteral("cmd+shift+t") } },
            QStringLiteral("Pressing Ctrl+Shift+T in Safari") },
        { u"press_key", { { QStringLiteral("app"), QStringLiteral("Safari") }, { QStringLiteral("keys"), QStringLiteral("hyper+x") } },
            QStringLiteral("Pressing keys in Safari") },
        { u"scroll", { { QStringLiteral("app"), QStringLiteral("Safari") } }, QStringLiteral("Scrolling Safari") },
        { u"open_url", { { QStringLiteral("url"), QStringLiteral(" https://www.example.com/a/b?c=d ") } },
            QStringLiteral("Opening www.example.com") },
        { u"open_url", { { QStringLiteral("url"), QStringLiteral("mailto:me@example.com") } },
            QStringLiteral("Opening mailto:me@example.com") },
        { u"open_url", { { QStringLiteral("url"), longLink } }, QStringLiteral("Opening ") + longLink.left(39) + u'\u2026' },
        { u"foo", {}, QStringLiteral("Used foo") },
    };
    for (const auto& [tool, arguments, line] : cases)
        EXPECT_EQ(ComputerProgress::line(QString::fromUtf16(tool), arguments, apps), line);
}
