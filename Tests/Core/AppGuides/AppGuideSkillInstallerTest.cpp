#include "Core/AppGuides/AppGuideCatalog.h"
#include "Core/AppGuides/AppGuideSkillInstaller.h"
#include "Core/AppGuides/AppGuideSkills.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace velkin {
namespace {

namespace fs = std::filesystem;

const QList<AppGuide> guides{
    {.id = QStringLiteral("figma"), .name = QStringLiteral("Figma"), .summary = QStringLiteral("Figma."),
        .body = QStringLiteral("## Layout\nFrames.")},
    {.id = QStringLiteral("system-settings"), .name = QStringLiteral("System Settings"), .buddyOnly = true,
        .summary = QStringLiteral("Settings."), .body = QStringLiteral("## Layout\nPanes.")},
    {.id = QStringLiteral("notes"), .name = QStringLiteral("Notes"), .summary = QStringLiteral("Notes."),
        .body = QStringLiteral("## Layout\nFolders.")},
};

class AppGuideSkillInstallerTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return m_home.filePath(relative); }
    QString skills() const { return path(QStringLiteral("agent/skills")); }
    QString skillFile(const QString& id) const
    {
        return skills() + QStringLiteral("/app-") + id + QStringLiteral("/SKILL.md");
    }

    void write(const QString& relative, const QByteArray& content) const
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    QByteArray read(const QString& file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    QStringList entries() const
    {
        return QDir(skills()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
            QDir::Name);
    }

    static fs::file_time_type modified(const QString& file) { return fs::last_write_time(file.toStdString()); }
    static void age(const QString& file, fs::file_time_type::duration by)
    {
        fs::last_write_time(file.toStdString(), modified(file) - by);
    }

    QTemporaryDir m_home;
};

TEST_F(AppGuideSkillInstallerTest, WritesOneFolderPerExportedGuideAndRemovesOnlyStaleAppEntries)
{
    write(QStringLiteral("agent/skills/app-system-settings/SKILL.md"), "old");
    write(QStringLiteral("agent/skills/app-gone"), "a plain file");
    write(QStringLiteral("agent/skills/app-old/deep/SKILL.md"), "old");
    write(QStringLiteral("agent/skills/App-keep/SKILL.md"), "someone else's");
    write(QStringLiteral("agent/skills/review/SKILL.md"), "the agent's own");
    write(QStringLiteral("agent/skills/app-figma/notes.txt"), "added by hand");
    write(QStringLiteral("elsewhere/precious.txt"), "not ours");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), skills() + QStringLiteral("/app-linked")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), skills() + QStringLiteral("/app-dangling")));

    AppGuideSkillInstaller::install(guides, skills());

    EXPECT_EQ(entries(), (QStringList{QStringLiteral("App-keep"), QStringLiteral("app-figma"),
                             QStringLiteral("app-notes"), QStringLiteral("review")}));
    EXPECT_EQ(read(skillFile(QStringLiteral("figma"))), AppGuideSkills::markdown(guides[0]).toUtf8());
    EXPECT_EQ(read(skillFile(QStringLiteral("notes"))), AppGuideSkills::markdown(guides[2]).toUtf8());
    EXPECT_EQ(read(skills() + QStringLiteral("/app-figma/notes.txt")), "added by hand");
    EXPECT_EQ(read(skills() + QStringLiteral("/review/SKILL.md")), "the agent's own");
    // The link went, what it pointed to stayed.
    EXPECT_EQ(read(path(QStringLiteral("elsewhere/precious.txt"))), "not ours");
}

TEST_F(AppGuideSkillInstallerTest, RewritesOnlyFilesThatDiffer)
{
    AppGuideSkillInstaller::install(guides, skills());
    const QString figma = skillFile(QStringLiteral("figma"));
    const QString notes = skillFile(QStringLiteral("notes"));
    age(figma, std::chrono::hours(24));
    age(notes, std::chrono::hours(24));
    const fs::file_time_type figmaTime = modified(figma);
    const fs::file_time_type notesTime = modified(notes);

    AppGuideSkillInstaller::install(guides, skills());
    EXPECT_EQ(modified(figma), figmaTime);
    EXPECT_EQ(modified(notes), notesTime);

    // One character off, and bytes that are not UTF-8: both rewritten whole.
    QByteArray changed = read(figma);
    changed[changed.size() - 2] = 'X';
    write(QStringLiteral("agent/skills/app-figma/SKILL.md"), changed);
    write(QStringLiteral("agent/skills/app-notes/SKILL.md"), "\xff\xfe");
    age(figma, std::chrono::hours(24));
    age(notes, std::chrono::hours(24));

    AppGuideSkillInstaller::install(guides, skills());
    EXPECT_EQ(read(figma), AppGuideSkills::markdown(guides[0]).toUtf8());
    EXPECT_EQ(read(notes), AppGuideSkills::markdown(guides[2]).toUtf8());
    EXPECT_GT(modified(figma), figmaTime);
    EXPECT_GT(modified(notes), notesTime);
}

TEST_F(AppGuideSkillInstallerTest, ReportsTheFirstFailureWithItsPath)
{
    write(QStringLiteral("agent/skills"), "a file where the folder should be");
    EXPECT_THAT(
        [&] { AppGuideSkillInstaller::install(guides, skills()); },
        ::testing::ThrowsMessage<AppGuideSkillError>(::testing::HasSubstr("Couldn't create the folder ")));

    ASSERT_TRUE(QFile::remove(skills()));
    write(QStringLiteral("agent/skills/app-figma"), "a file where a skill folder should be");
    const QString message = QStringLiteral("Couldn't create the folder ") + skills() + QStringLiteral("/app-figma: ");
    EXPECT_THAT([&] { AppGuideSkillInstaller::install(guides, skills()); },
        ::testing::ThrowsMessage<AppGuideSkillError>(::testing::HasSubstr(message.toStdString())));
}

TEST_F(AppGuideSkillInstallerTest, ExportsTheCatalogueButTheCompanionOnlyGuide)
{
    AppGuideSkillInstaller::install(AppGuideCatalog::all(), skills());

    const QStringList folders = entries();
    EXPECT_EQ(folders.size(), 99);
    EXPECT_FALSE(folders.contains(QStringLiteral("app-system-settings")));
    for (const AppGuide& guide : AppGuideCatalog::all()) {
        if (!guide.buddyOnly) {
            EXPECT_EQ(read(skillFile(guide.id)), AppGuideSkills::markdown(guide).toUtf8()) << guide.id.toStdString();
        }
    }

    EXPECT_TRUE(QString::fromUtf8(read(skillFile(QStringLiteral("safari"))))
                    .startsWith(QStringLiteral(
                        "---\nname: app-safari\ndescription: \"How to use Safari \u2014 where things are, shortcuts, "
                        "and how to drive it with the computer tools. Use whenever a task involves Safari.\"\n---\n"
                        "# Safari\n\nSafari, Apple's web browser: address bar, tabs, tab groups, find, bookmarks, "
                        "history, reader and private windows.\n\n## Layout\nThe toolbar runs across the top")));
    // At most two sites name the service in the description.
    EXPECT_TRUE(read(skillFile(QStringLiteral("amazon")))
                    .contains("\"How to use Amazon (amazon.com, amazon.co.uk) \xe2\x80\x94 where"));
}

} // namespace
} // namespace velkin
