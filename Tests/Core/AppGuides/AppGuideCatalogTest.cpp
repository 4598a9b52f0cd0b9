#include "Core/AppGuides/AppGuideCatalog.h"

#include "Core/Support/Text.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QStringList headings{
    QStringLiteral("## Layout"),
    QStringLiteral("## Common tasks"),
    QStringLiteral("## Driving it"),
    QStringLiteral("## Careful"),
};

// What keeps a guide from the plan that the model relies on: four sections
// with their headings in order and one blank line between them, one
// paragraph each but for 7 to 10 task lines, no line break at the end, a
// length within bounds, and a one-line summary that reads as a sentence.
QStringList problems(const AppGuide& guide)
{
    QStringList found;
    const QString& body = guide.body;
    if (body.endsWith(u'\n'))
        found.append(QStringLiteral("the body ends with a line break"));
    const qsizetype length = Text::characterCount(body);
    if (length < 1400 || length > 2100)
        found.append(QStringLiteral("the body has %1 characters").arg(length));
    for (const QString& line : body.split(u'\n')) {
        if (line != Text::trimmedWhitespace(line))
            found.append(QStringLiteral("spaces around the line \"%1\"").arg(line));
    }

    const QStringList sections = body.split(QStringLiteral("\n\n"));
    if (sections.size() != headings.size())
        return found << QStringLiteral("%1 sections").arg(sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QStringList lines = sections[i].split(u'\n');
        if (lines.first() != headings[i])
            found.append(QStringLiteral("section %1 starts with \"%2\"").arg(i + 1).arg(lines.first()));
        const QStringList content = lines.sliced(1);
        if (headings[i] == u"## Common tasks") {
            if (content.size() < 7 || content.size() > 10)
                found.append(QStringLiteral("%1 task lines").arg(content.size()));
            for (const QString& line : content) {
                if (!line.startsWith(QStringLiteral("- ")) || line.size() < 5)
                    found.append(QStringLiteral("the task line \"%1\"").arg(line));
            }
        } else if (content.size() != 1 || content.first().isEmpty() || content.first().startsWith(u'-')
            || content.first().startsWith(u'#')) {
            found.append(QStringLiteral("%1 is not one paragraph").arg(headings[i]));
        }
    }

    if (guide.summary.contains(u'\n') || !guide.summary.endsWith(u'.') || !guide.summary.contains(QStringLiteral(": ")))
        found.append(QStringLiteral("the summary is not one sentence with a colon"));
    return found;
}

void expectWellFormed(const QList<AppGuide>& guides)
{
    for (const AppGuide& guide : guides)
        EXPECT_EQ(problems(guide), QStringList()) << guide.id.toStdString();
}

QStringList idsOf(const QList<AppGuide>& guides)
{
    QStringList ids;
    for (const AppGuide& guide : guides)
        ids.append(guide.id);
    return ids;
}

QStringList split(const char* words)
{
    return QString::fromUtf8(words).split(u' ');
}

TEST(AppGuideCatalog, DesignOfficeAndWorkHoldTheirGuidesInOrderAndToPlan)
{
    EXPECT_EQ(idsOf(AppGuideCatalog::design()),
        split("figma sketch photoshop illustrator indesign lightroom-classic premiere-pro after-effects final-cut-pro "
              "davinci-resolve capcut imovie canva blender pixelmator-pro framer logic-pro acrobat"));
    EXPECT_EQ(idsOf(AppGuideCatalog::office()),
        split("word excel powerpoint outlook onenote pages numbers keynote google-docs google-sheets google-slides "
              "google-drive gmail google-calendar textedit preview"));
    EXPECT_EQ(idsOf(AppGuideCatalog::work()),
        split("notion obsidian evernote notes reminders calendar mail things todoist airtable trello asana linear "
              "jira confluence miro clickup monday"));
    expectWellFormed(AppGuideCatalog::design());
    expectWellFormed(AppGuideCatalog::office());
    expectWellFormed(AppGuideCatalog::work());

    // Sites in their stated order, shapes and paths.
    const QList<AppGuide> own = AppGuideCatalog::design() + AppGuideCatalog::office() + AppGuideCatalog::work();
    const auto find = [&](const char* id) {
        return *std::find_if(
            own.cbegin(), own.cend(), [&](const AppGuide& guide) { return guide.id == QString::fromUtf8(id); });
    };
    const auto sitesOf = [&](const char* id) {
        QStringList texts;
        for (const SitePattern& site : find(id).sites)
            texts.append(site.text());
        return texts.join(u' ');
    };
    EXPECT_EQ(sitesOf("outlook"), QStringLiteral("outlook.office.com outlook.live.com outlook.office365.com"));
    EXPECT_EQ(sitesOf("google-docs"), QStringLiteral("docs.google.com/document"));
    EXPECT_EQ(sitesOf("google-sheets"), QStringLiteral("docs.google.com/spreadsheets"));
    EXPECT_EQ(sitesOf("google-slides"), QStringLiteral("docs.google.com/presentation"));
    EXPECT_EQ(sitesOf("notion"), QStringLiteral("notion.so notion.com"));
    EXPECT_EQ(sitesOf("jira"), QStringLiteral("*.atlassian.net/jira *.atlassian.net/browse"));
    EXPECT_EQ(sitesOf("confluence"), QStringLiteral("*.atlassian.net/wiki"));
    EXPECT_EQ(sitesOf("photoshop"), QString());

    const AppGuide monday = find("monday");
    EXPECT_EQ(monday.name, QStringLiteral("monday.com"));
    EXPECT_EQ(monday.titleMarks, QStringList{QStringLiteral("monday.com")});
}

TEST(AppGuideCatalog, AllJoinsTheEightCategoriesIntoOneHundredUniqueGuides)
{
    const QList<AppGuide>& all = AppGuideCatalog::all();
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all.first().id, QStringLiteral("figma"));
    EXPECT_EQ(all.last().id, QStringLiteral("instagram"));
    EXPECT_EQ(&AppGuideCatalog::all(), &all);

    const QList<QList<AppGuide>> categories{AppGuideCatalog::design(), AppGuideCatalog::office(),
        AppGuideCatalog::work(), AppGuideCatalog::talk(), AppGuideCatalog::browsers(), AppGuideCatalog::developer(),
        AppGuideCatalog::mac(), AppGuideCatalog::web()};
    QList<qsizetype> sizes;
    QList<AppGuide> joined;
    for (const QList<AppGuide>& category : categories) {
        sizes.append(category.size());
        joined += category;
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{18, 16, 18, 10, 6, 11, 9, 12}));
    EXPECT_EQ(joined, all);

    const QStringList ids = idsOf(all);
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), 100);
    EXPECT_EQ(QSet<AppGuide>(all.cbegin(), all.cend()).size(), 100);
    QStringList companionOnly;
    for (const AppGuide& guide : all) {
        if (guide.buddyOnly)
            companionOnly.append(guide.id);
    }
    EXPECT_EQ(companionOnly, QStringList{QStringLiteral("system-settings")});
    expectWellFormed(all);
}

TEST(AppGuideCatalog, FindsAGuideByItsExactId)
{
    EXPECT_EQ(AppGuideCatalog::guide(u"figma").value(), AppGuideCatalog::design().first());
    EXPECT_EQ(AppGuideCatalog::guide(u"instagram").value(), AppGuideCatalog::all().last());
    EXPECT_EQ(AppGuideCatalog::guide(u"Figma"), std::nullopt);
    EXPECT_EQ(AppGuideCatalog::guide(u"figma "), std::nullopt);
}

} // namespace
} // namespace velkin
