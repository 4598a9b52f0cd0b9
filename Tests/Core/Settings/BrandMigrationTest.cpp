#include "Core/Settings/AppSettings.h"
#include "Core/Settings/BrandMigration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A per-user data folder with the older name's folder in it, and the
// current preferences with their defaults registered.
class BrandMigrationTest : public ::testing::Test {
protected:
    BrandMigrationTest()
        : m_base(m_root.path())
        , m_old(m_base + QStringLiteral("/Tessary"))
        , m_new(m_base + QStringLiteral("/Velkin"))
        , m_store(m_base + QStringLiteral("/config/Velkin/preferences.json"))
        , m_settings(m_store)
    {
    }

    // The files the older application left, naming its own folder in every
    // way a path is saved, and the sibling folder whose name starts alike.
    void plantOldFolder()
    {
        const QByteArray o = m_old.toUtf8();
        const QByteArray escaped = QByteArray(o).replace("/", "\\/");
        writeBytes(m_old + QStringLiteral("/chats.json"),
            "[\n  {\"folder\": \"" + o + "/projects/agents/Helper\", \"note\": \"see " + o
                + "/x\", \"" + o + "/key\": 1},\n  {\"folder\": \"" + escaped + "\\/projects\", \"other\": \""
                + o + "Old/files\", \"count\": 3.50}\n]\n");
        writeBytes(m_old + QStringLiteral("/routines.json"), "{\"home\":\"" + o + "\",\"list\":[\"" + o + "/a\"]}");
        writeBytes(m_old + QStringLiteral("/projects/agents/Helper/made.json"), "{\"path\":\"" + o + "/a\"}");
        writeBytes(m_old + QStringLiteral("/notes.JSON"), "{\"path\":\"" + o + "/a\"}");
        writeBytes(m_old + QStringLiteral("/broken.json"), "{\"path\":\"" + o + "/a\"");
    }

    BrandMigration::Environment environment(std::optional<JSONValue::Object> legacy = std::nullopt)
    {
        return { m_store, std::move(legacy), m_new, m_old, BrandMigration::moveFolder };
    }

    bool isMarked() const
    {
        return m_store.value(BrandMigration::markerKey.toString()) == JSONValue(true);
    }

    QTemporaryDir m_root;
    QString m_base;
    QString m_old;
    QString m_new;
    PreferencesStore m_store;
    AppSettings m_settings;
};

TEST_F(BrandMigrationTest, TheFolderMovesAndEverySavedPathPointsIntoItWhileEverythingElseKeepsItsBytes)
{
    plantOldFolder();
    const QByteArray o = m_old.toUtf8();
    const QByteArray n = m_new.toUtf8();
    const QByteArray made = readBytes(m_old + QStringLiteral("/projects/agents/Helper/made.json"));
    const QByteArray upper = readBytes(m_old + QStringLiteral("/notes.JSON"));
    const QByteArray broken = readBytes(m_old + QStringLiteral("/broken.json"));

    EXPECT_EQ(BrandMigration::run(environment()), m_new);

    EXPECT_FALSE(QFileInfo::exists(m_old));
    EXPECT_TRUE(isMarked());
    const QByteArray escapedNew = QByteArray(n).replace("/", "\\/");
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/chats.json")),
        "[\n  {\"folder\": \"" + n + "/projects/agents/Helper\", \"note\": \"see " + o + "/x\", \"" + o
            + "/key\": 1},\n  {\"folder\": \"" + escapedNew + "\\/projects\", \"other\": \"" + o
            + "Old/files\", \"count\": 3.50}\n]\n")
        << "values that are the folder or inside it change; member names, text that only mentions it, the sibling "
           "folder and every other byte stay";
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/routines.json")),
        "{\"home\":\"" + n + "\",\"list\":[\"" + n + "/a\"]}");
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/projects/agents/Helper/made.json")), made) << "the agent's own file";
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/notes.JSON")), upper);
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/broken.json")), broken) << "not JSON, so no saved path";
}

TEST_F(BrandMigrationTest, AMigrationStoppedAfterTheMoveFinishesAtTheNextLaunch)
{
    plantOldFolder();
    // The launch that moved the folder ended before anything else.
    ASSERT_TRUE(QDir().rename(m_old, m_new));
    m_store.setValue(QStringLiteral("agentFolder"), m_old + QStringLiteral("/projects/agents"));

    EXPECT_EQ(BrandMigration::run(environment()), m_new);

    EXPECT_TRUE(isMarked());
    EXPECT_EQ(m_settings.agentFolder(), m_new + QStringLiteral("/projects/agents"));
    EXPECT_TRUE(readBytes(m_new + QStringLiteral("/routines.json")).contains(m_new.toUtf8() + "/a"));
}

TEST_F(BrandMigrationTest, AFileThatCannotBeRewrittenLeavesTheMigrationToBeFinishedLater)
{
    plantOldFolder();
    // A folder where a file is looked for cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(m_old + QStringLiteral("/stuck.json")));

    EXPECT_EQ(BrandMigration::run(environment()), m_new);
    EXPECT_FALSE(isMarked());
    EXPECT_TRUE(readBytes(m_new + QStringLiteral("/routines.json")).contains(m_new.toUtf8() + "/a"));

    ASSERT_TRUE(QDir(m_new + QStringLiteral("/stuck.json")).removeRecursively());
    EXPECT_EQ(BrandMigration::run(environment()), m_new);
    EXPECT_TRUE(isMarked());
}

TEST_F(BrandMigrationTest, AFailedMoveKeepsTheOlderFolderInUseAndIsTriedAgain)
{
    plantOldFolder();
    m_store.setValue(QStringLiteral("agentFolder"), m_old + QStringLiteral("/projects/agents"));
    BrandMigration::Environment failing = environment();
    failing.moveFolder = [](const QString&, const QString&) { return false; };

    EXPECT_EQ(BrandMigration::run(failing), m_old);
    EXPECT_FALSE(isMarked());
    EXPECT_FALSE(QFileInfo::exists(m_new));
    EXPECT_EQ(m_settings.agentFolder(), m_old + QStringLiteral("/projects/agents")) << "the data is still there";

    EXPECT_EQ(BrandMigration::run(environment()), m_new);
    EXPECT_TRUE(isMarked());
    EXPECT_EQ(m_settings.agentFolder(), m_new + QStringLiteral("/projects/agents"));
}

TEST_F(BrandMigrationTest, OlderPreferencesAreTakenUnlessTheUserChangedTheKeyUnderTheCurrentName)
{
    m_settings.setVoice(QStringLiteral("marin"));
    m_settings.setSpeechRate(1.25);
    const JSONValue::Object legacy {
        { QStringLiteral("voice"), QStringLiteral("cedar") },
        { QStringLiteral("speechRate"), 0.75 },
        { QStringLiteral("customWords"), JSONValue::array({ QStringLiteral("Kubernetes") }) },
        { QStringLiteral("agentFolder"), m_old + QStringLiteral("/projects/agents") },
    };

    EXPECT_EQ(BrandMigration::run(environment(legacy)), m_new);

    EXPECT_EQ(m_settings.voice(), u"cedar") << "the current value was the registered default";
    EXPECT_EQ(m_settings.speechRate(), 1.25) << "the user's own choice";
    EXPECT_EQ(m_settings.customWords(), QStringList { QStringLiteral("Kubernetes") });
    EXPECT_EQ(m_settings.agentFolder(), m_new + QStringLiteral("/projects/agents"));
    EXPECT_TRUE(isMarked());
}

TEST_F(BrandMigrationTest, WithBothFoldersNeitherIsTouchedAndOnceMarkedNothingRunsAgain)
{
    plantOldFolder();
    writeBytes(m_new + QStringLiteral("/chats.json"), "[]");
    const QByteArray oldChats = readBytes(m_old + QStringLiteral("/chats.json"));

    EXPECT_EQ(BrandMigration::run(environment({ { { QStringLiteral("voice"), QStringLiteral("ash") },
                  { QStringLiteral("agentFolder"), m_old + QStringLiteral("/projects/agents") } } })),
        m_new);
    EXPECT_TRUE(isMarked());
    EXPECT_EQ(readBytes(m_old + QStringLiteral("/chats.json")), oldChats);
    EXPECT_EQ(readBytes(m_new + QStringLiteral("/chats.json")), "[]");
    EXPECT_EQ(m_settings.voice(), u"ash");
    EXPECT_EQ(m_settings.agentFolder(), m_new + QStringLiteral("/projects/agents")) << "the folder in use is the current one";

    ASSERT_TRUE(QDir(m_new).removeRecursively());
    EXPECT_EQ(BrandMigration::run(environment({ { { QStringLiteral("voice"), QStringLiteral("echo") } } })), m_new);
    EXPECT_TRUE(QFileInfo::exists(m_old)) << "marked: the older folder stays where it is";
    EXPECT_EQ(m_settings.voice(), u"ash");
}

// Where a rename cannot cross file systems the folder is copied: its links
// keep their own text, so a relative one still points inside it.
TEST_F(BrandMigrationTest, ACopiedFolderKeepsItsLinksPointingInsideIt)
{
    plantOldFolder();
    ASSERT_TRUE(QFile::link(QStringLiteral("projects/agents"), m_old + QStringLiteral("/agents")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../routines.json"), m_old + QStringLiteral("/projects/agents/routines.json")));
    ASSERT_TRUE(BrandMigration::copyAndRemoveFolder(m_old, m_new));
    EXPECT_FALSE(QFileInfo::exists(m_old));
    const auto real = [](const QString& path) { return QFileInfo(path).canonicalFilePath(); };
    EXPECT_EQ(real(m_new + QStringLiteral("/agents")), real(m_new + QStringLiteral("/projects/agents")));
    EXPECT_TRUE(QFileInfo(m_new + QStringLiteral("/agents/Helper/made.json")).exists());
    EXPECT_EQ(real(m_new + QStringLiteral("/projects/agents/routines.json")), real(m_new + QStringLiteral("/routines.json")));
}

TEST_F(BrandMigrationTest, AFirstLaunchWithoutTheOlderNameOnlySetsTheMarker)
{
    EXPECT_EQ(BrandMigration::run(environment()), m_new);
    EXPECT_TRUE(isMarked());
    EXPECT_FALSE(QFileInfo::exists(m_new));
    EXPECT_EQ(BrandMigration::legacyPreferencesPath(QStringLiteral("/home/ada/.config/Velkin/preferences.json")),
        u"/home/ada/.config/Tessary/preferences.json");
}

} // namespace
} // namespace velkin
