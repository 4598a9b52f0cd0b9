#include "Core/AppGuides/AppGuideCatalog.h"
#include "Core/AppGuides/AppGuideMatcher.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

AppGuide guide(const char* id, const char* name, QStringList aliases, QStringList bundleIDs, QStringList sites,
    QStringList titleMarks)
{
    AppGuide result{
        .id = QString::fromUtf8(id),
        .name = QString::fromUtf8(name),
        .aliases = aliases,
        .bundleIDs = bundleIDs,
        .titleMarks = titleMarks,
    };
    for (const QString& site : sites)
        result.sites.append(SitePattern(site));
    return result;
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// A small catalogue in priority order, shaped like the real one where the
// rules care: desktop apps, web apps by path, wildcards, ties and browsers.
const AppGuideMatcher& matcher()
{
    static const AppGuideMatcher instance({
        guide("figma", "Figma", {}, list({"com.figma.Desktop"}), list({"figma.com"}), list({"Figma"})),
        guide("photoshop", "Adobe Photoshop", list({"Photoshop"}), list({"com.adobe.Photoshop"}), {}, {}),
        guide("google-docs", "Google Docs", {}, {}, list({"docs.google.com/document"}), list({"Google Docs"})),
        guide("gmail", "Gmail", {}, {}, list({"mail.google.com"}), list({"Gmail"})),
        guide("jira", "Jira", {}, {}, list({"*.atlassian.net/jira", "*.atlassian.net/browse"}), list({"Jira"})),
        guide("confluence", "Confluence", {}, {}, list({"*.atlassian.net/wiki"}), list({"Confluence"})),
        guide("blog-host", "Blog Host", {}, {}, list({"blog.example.org"}), list({"Blog Host"})),
        guide("blog-mirror", "Blog Mirror", {}, {}, list({"example.org"}), list({"Blog Host"})),
        guide("wordpress", "WordPress", {}, {}, list({"wordpress.com", "*/wp-admin"}), list({"WordPress"})),
        guide("safari", "Safari", {}, list({"com.apple.Safari"}), {}, {}),
        guide("chrome", "Google Chrome", list({"Chrome"}), list({"com.google.Chrome"}), {}, {}),
    });
    return instance;
}

QString idOf(const std::optional<AppGuide>& guide)
{
    return guide ? guide->id : QStringLiteral("(none)");
}

AppContext chrome(std::optional<const char*> page, std::optional<const char*> title)
{
    return AppContext{
        .appName = QStringLiteral("Google Chrome"),
        .bundleID = QStringLiteral("com.google.Chrome"),
        .pageURL = page ? std::optional(QUrl(QString::fromUtf8(*page))) : std::nullopt,
        .windowTitle = title ? std::optional(QString::fromUtf8(*title)) : std::nullopt,
    };
}

AppContext app(const char* name, std::optional<const char*> bundleID = std::nullopt)
{
    return AppContext{
        .appName = QString::fromUtf8(name),
        .bundleID = bundleID ? std::optional(QString::fromUtf8(*bundleID)) : std::nullopt,
    };
}

TEST(AppGuideMatcher, PicksTheGuideAndWordsWhereItIs)
{
    const QString inFront = QStringLiteral("in front");
    const QString inChrome = QStringLiteral("open in Google Chrome");
    const struct {
        const char* what;
        AppContext context;
        const char* id;
        QString place;
    } cases[] = {
        // The app step: exact bundle, then name, then a bundle that extends one after a ".".
        {"bundle in capitals", app("", "COM.APPLE.SAFARI"), "safari", inFront},
        {"name with spaces and a tab", app(" \u00a0Figma\t"), "figma", inFront},
        {"alias in other letters", app("photoshop"), "photoshop", inFront},
        {"bundle of a later guide beats the name of an earlier", app("Figma", "com.adobe.Photoshop"), "photoshop",
            inFront},
        {"helper process of an app", app("Figma Helper", "com.figma.Desktop.helper"), "figma", inFront},
        {"a name beats an extended bundle", app("Adobe Photoshop", "com.figma.Desktop.helper"), "photoshop", inFront},
        // The page step: longest path wins, ties keep the earlier guide.
        {"document page, whatever the title", chrome("https://docs.google.com/document/d/1/edit", "Budget - Gmail"),
            "google-docs", inChrome},
        {"same host, a path no site covers: the title", chrome("https://docs.google.com/forms/d/1", "Form - Gmail"),
            "gmail", inChrome},
        {"same host, no path and no title", chrome("https://docs.google.com/", std::nullopt), "chrome", inFront},
        {"wildcard cloud domain with /browse", chrome("https://acme.atlassian.net/browse/ABC-12", std::nullopt), "jira",
            inChrome},
        {"wildcard cloud domain with /wiki", chrome("https://acme.atlassian.net/wiki/spaces", std::nullopt),
            "confluence", inChrome},
        {"equal bare hosts: the earlier guide", chrome("https://blog.example.org/post", std::nullopt), "blog-host",
            inChrome},
        {"a longer path in a later guide", chrome("https://blog.example.org/wp-admin/edit.php", std::nullopt),
            "wordpress", inChrome},
        {"an address without a host", chrome("file:///Users/me/figma.com/index.html", "index.html"), "chrome", inFront},
        {"a page in an app without a guide", AppContext{.appName = QStringLiteral("Nimbus"),
                                                 .pageURL = QUrl(QStringLiteral("https://www.figma.com/files"))},
            "figma", inFront},
        // The title step, for browsers only.
        {"title mark after the page title", chrome(std::nullopt, "Inbox (3) - me@example.org - Gmail"), "gmail",
            inChrome},
        {"en dash", chrome(std::nullopt, "Plan \u2013 Google Docs \u2013 Google Chrome"), "google-docs", inChrome},
        {"em dash", chrome(std::nullopt, "Plan \u2014 Google Docs"), "google-docs", inChrome},
        {"vertical bar", chrome(std::nullopt, "Spaces | Confluence"), "confluence", inChrome},
        {"marks shared by two guides: the earlier", chrome(std::nullopt, "Post | Blog Host"), "blog-host", inChrome},
        {"dashes without spaces do not split", chrome(std::nullopt, "Plan\u2013Google Docs-Gmail"), "chrome", inFront},
        {"no separator", chrome(std::nullopt, "Gmail"), "chrome", inFront},
        {"the page title itself is not a mark", chrome(std::nullopt, "Gmail - Google Chrome"), "chrome", inFront},
        {"marks that name no guide", chrome(std::nullopt, "News - Example"), "chrome", inFront},
        {"a title on a non-browser is ignored", AppContext{.appName = QStringLiteral("Figma"),
                                                   .windowTitle = QStringLiteral("Draft - Gmail")},
            "figma", inFront},
    };
    for (const auto& c : cases) {
        const std::optional<AppGuideMatch> match = matcher().match(c.context);
        ASSERT_TRUE(match) << c.what;
        EXPECT_EQ(match->guide.id, QString::fromUtf8(c.id)) << c.what;
        EXPECT_EQ(match->place, c.place) << c.what;
        EXPECT_EQ(idOf(matcher().guide(c.context)), QString::fromUtf8(c.id)) << c.what;
    }
}

TEST(AppGuideMatcher, FindsNothingForAnAppNoGuideNames)
{
    const struct {
        const char* what;
        AppContext context;
    } cases[] = {
        {"unknown app", app("Nimbus", "org.example.nimbus")},
        {"name followed by a line break", app("Figma\n")},
        {"empty name", app(" ")},
        {"bundle that extends an id without a dot", app("", "com.figma.DesktopBeta")},
        {"unknown app with a title", AppContext{.appName = QStringLiteral("Nimbus"),
                                         .windowTitle = QStringLiteral("Inbox - Gmail")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matcher().match(c.context), std::nullopt) << c.what;
        EXPECT_EQ(matcher().guide(c.context), std::nullopt) << c.what;
        EXPECT_FALSE(matcher().isBrowser(c.context.appName, c.context.bundleID)) << c.what;
    }
}

TEST(AppGuideMatcher, NamesBrowsersAndGuidesForTheActingLoop)
{
    const auto text = [](const char* value) { return std::optional(QString::fromUtf8(value)); };
    EXPECT_TRUE(matcher().isBrowser(text("Chrome"), std::nullopt));
    EXPECT_TRUE(matcher().isBrowser(std::nullopt, text("com.apple.safari")));
    EXPECT_FALSE(matcher().isBrowser(text("Figma"), text("com.figma.Desktop")));
    EXPECT_FALSE(matcher().isBrowser(std::nullopt, std::nullopt));

    // No page address here: the app, then the title for a browser.
    EXPECT_EQ(idOf(matcher().guide(text("Google Chrome"), std::nullopt, text("Plan - Google Docs"))),
        QStringLiteral("google-docs"));
    EXPECT_EQ(idOf(matcher().guide(text("Google Chrome"), std::nullopt, text("Plan"))), QStringLiteral("chrome"));
    EXPECT_EQ(idOf(matcher().guide(text("Safari"), std::nullopt, std::nullopt)), QStringLiteral("safari"));
    EXPECT_EQ(idOf(matcher().guide(text("Figma"), std::nullopt, text("Plan - Gmail"))), QStringLiteral("figma"));
    EXPECT_EQ(idOf(matcher().guide(text("Nimbus"), std::nullopt, text("Plan - Gmail"))), QStringLiteral("(none)"));
    EXPECT_EQ(idOf(matcher().guide(std::nullopt, std::nullopt, std::nullopt)), QStringLiteral("(none)"));

    EXPECT_EQ(idOf(matcher().guideNamed(QStringLiteral("PHOTOSHOP"))), QStringLiteral("photoshop"));
    EXPECT_EQ(idOf(matcher().guideNamed(QStringLiteral("com.figma.Desktop"))), QStringLiteral("(none)"));
}

TEST(AppGuideMatcher, FindsTheCatalogueGuidesOfRealAppsAndPages)
{
    const AppGuideMatcher real(AppGuideCatalog::all());
    const struct {
        AppContext context;
        const char* id;
    } cases[] = {
        {chrome("https://mail.google.com/mail/u/0/#inbox", std::nullopt), "gmail"},
        {chrome("https://docs.google.com/spreadsheets/d/1/edit", std::nullopt), "google-sheets"},
        {chrome("https://docs.google.com/presentation/d/1/edit", std::nullopt), "google-slides"},
        {chrome("https://drive.google.com/drive/my-drive", std::nullopt), "google-drive"},
        {chrome("https://calendar.google.com/calendar/r/week", std::nullopt), "google-calendar"},
        {chrome("https://outlook.office.com/mail/", std::nullopt), "outlook"},
        {chrome("https://outlook.live.com/mail/0/", std::nullopt), "outlook"},
        {chrome("https://www.notion.so/acme/Roadmap-1a2b", std::nullopt), "notion"},
        {chrome("https://acme.atlassian.net/browse/ABC-12", std::nullopt), "jira"},
        {chrome("https://acme.atlassian.net/wiki/spaces/ENG", std::nullopt), "confluence"},
        {chrome("https://acme.monday.com/boards/1", std::nullopt), "monday"},
        {chrome("https://www.figma.com/design/abc/Plan", std::nullopt), "figma"},
        {chrome(std::nullopt, "Roadmap - Google Docs - Google Chrome"), "google-docs"},
        {chrome(std::nullopt, "Sprint board - Trello"), "trello"},
        {app("Microsoft Word", "com.microsoft.Word"), "word"},
        {app("Lightroom"), "lightroom-classic"},
        {app("Adobe Acrobat Reader", "com.adobe.Reader"), "acrobat"},
        {app("iCal"), "calendar"},
        {app("Things", "com.culturedcode.ThingsMac"), "things"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idOf(real.guide(c.context)), QString::fromUtf8(c.id))
            << c.context.appName.toStdString() << " "
            << c.context.pageURL.value_or(QUrl()).toString().toStdString() << " "
            << c.context.windowTitle.value_or(QString()).toStdString();
}

} // namespace
} // namespace velkin
