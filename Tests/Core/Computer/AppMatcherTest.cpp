#include "Core/Computer/AppMatcher.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

ComputerApp app(QString name, std::optional<QString> bundleID = std::nullopt)
{
    return { std::move(name), std::move(bundleID), 1, false, {}, std::nullopt };
}

// The matched app's name, or the error's message.
QString outcome(const std::variant<ComputerApp, ComputerError>& result)
{
    if (const auto* matched = std::get_if<ComputerApp>(&result))
        return matched->name;
    return std::get<ComputerError>(result).message();
}

} // namespace

TEST(AppMatcherTest, MatchesExactlyThenByTheStartOfTheName)
{
    const QList<ComputerApp> apps {
        app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
        app(QStringLiteral("Notion"), QStringLiteral("notion.id")),
        app(QStringLiteral("Google Chrome"), QStringLiteral("com.google.Chrome")),
        app(QStringLiteral("beta")),
        app(QStringLiteral("Beta")),
    };
    struct Case {
        const char16_t* text;
        const char16_t* outcome;
    };
    const Case cases[] = {
        { u"no", u"Which one: Notes or Notion? Use the bundle id." },
        { u"Notes", u"Notes" },
        { u"notes ", u"Notes" },
        { u"Notes.app", u"Notes" },
        { u"Not", u"Which one: Notes or Notion? Use the bundle id." },
        { u"notion", u"Notion" },
        { u"chrome", u"chrome isn't open. Use open_app first." },
        { u"google", u"Google Chrome" },
        { u"COM.GOOGLE.CHROME", u"Google Chrome" },
        { u"com.google.Chrome.app", u"com.google.Chrome.app isn't open. Use open_app first." },
        { u"   ", u" isn't open. Use open_app first." },
        { u"\tbe", u"Which one: Beta or beta? Use the bundle id." },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(outcome(AppMatcher::match(QString::fromUtf16(text), apps)), QString::fromUtf16(expected))
            << QString::fromUtf16(text).toStdString();

    EXPECT_EQ(AppMatcher::exactMatch(u"Not", apps), std::nullopt);
    EXPECT_EQ(AppMatcher::exactMatch(u"notion.ID", apps)->name, QStringLiteral("Notion"));
}
