#include "Core/Integrations/ObsidianCardState.h"
#include "Core/Integrations/ObsidianVaultList.h"
#include "Core/Integrations/ObsidianVaultListFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using velkin::ObsidianCardState;
using velkin::ObsidianVaultChoice;
using velkin::ObsidianVaultListFile;
namespace ObsidianVaultList = velkin::ObsidianVaultList;
using Choices = QList<ObsidianVaultChoice>;

namespace {

Choices choices(std::initializer_list<const char*> paths)
{
    Choices result;
    for (const char* path : paths)
        result.append({ QString::fromUtf8(path) });
    return result;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ObsidianVaultListTest, ParsesTheVaultList)
{
    const std::pair<QByteArray, std::optional<Choices>> cases[] = {
        { R"({"vaults": {"a": {"path": "/v/old", "ts": 100}, "b": {"path": "/v/new", "ts": 200, "open": true}}})",
          choices({ "/v/new", "/v/old" }) },
        { R"({"vaults": {"x": {"path": "/v/b"}, "y": {"path": "/v/a"}, "z": {"path": "/v/c", "ts": "9"}}})",
          choices({ "/v/a", "/v/b", "/v/c" }) },
        { R"({"vaults": {"1": {"path": ""}, "2": {"ts": 5}, "3": {"path": 7}, "4": {}, "5": [], "6": {"path": "/ok"}}})",
          choices({ "/ok" }) },
        { R"({"vaults": {}})", Choices {} },
        { R"({"vaults": {"a": {"path": "/v/\u00e9t\u00e9", "ts": 1e308}, "b": {"path": "/v/z", "ts": -1e308}}})",
          choices({ "/v/été", "/v/z" }) },
        { "not json", std::nullopt },
        { "[1, 2]", std::nullopt },
        { R"({"other": {}})", std::nullopt },
        { R"({"vaults": []})", std::nullopt },
        { "{\"vaults\": {\"a\": {\"path\": \"/v/\xff\"}}}", std::nullopt },
        { QByteArray(), std::nullopt },
        { QByteArray(100000, '[') , std::nullopt },
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(ObsidianVaultList::parse(bytes), expected) << bytes.left(80).toStdString();
}

TEST(ObsidianVaultListTest, CandidatePlaces)
{
    EXPECT_EQ(ObsidianVaultList::candidatePaths(QStringLiteral("/home/ann"), QStringLiteral("/cfg")),
              (QStringList { QStringLiteral("/cfg/obsidian/obsidian.json"),
                             QStringLiteral("/home/ann/.var/app/md.obsidian.Obsidian/config/obsidian/obsidian.json"),
                             QStringLiteral("/home/ann/snap/obsidian/current/.config/obsidian/obsidian.json") }));
}

TEST(ObsidianVaultListTest, ReadsTheFirstUsableListFile)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QStringList places = ObsidianVaultList::candidatePaths(home.path(), home.path() + QStringLiteral("/.config"));
    const ObsidianVaultListFile file(places);
    EXPECT_EQ(file.read(), std::nullopt);

    // A FIFO in the first place is skipped, not waited on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(places[0]).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(places[0]).constData(), 0600), 0);
    writeFile(places[2], R"({"vaults": {"s": {"path": "/snap/vault"}}})");
    EXPECT_EQ(file.read(), choices({ "/snap/vault" }));

    writeFile(places[1], "garbage");
    EXPECT_EQ(file.read(), choices({ "/snap/vault" }));
    writeFile(places[1], R"({"vaults": {"f": {"path": "/flatpak/vault"}}})");
    EXPECT_EQ(file.read(), choices({ "/flatpak/vault" }));

    // A list that is a link, as dotfile managers make them, is read.
    ASSERT_TRUE(QFile::remove(places[0]));
    writeFile(home.path() + QStringLiteral("/dotfiles/obsidian.json"), R"({"vaults": {"n": {"path": "/native"}}})");
    ASSERT_TRUE(QFile::link(home.path() + QStringLiteral("/dotfiles/obsidian.json"), places[0]));
    EXPECT_EQ(file.read(), choices({ "/native" }));
}

TEST(ObsidianVaultListTest, CardState)
{
    const ObsidianCardState nothing(std::nullopt, std::nullopt);
    EXPECT_FALSE(nothing.listFound);
    EXPECT_TRUE(nothing.vaults.isEmpty());
    EXPECT_FALSE(nothing.canSave());

    const ObsidianCardState empty(Choices {}, std::nullopt);
    EXPECT_TRUE(empty.listFound);
    EXPECT_TRUE(empty.vaults.isEmpty());

    const ObsidianCardState unlisted(choices({ "/a", "/b" }), QStringLiteral("/saved"));
    EXPECT_EQ(unlisted.vaults, choices({ "/saved", "/a", "/b" }));
    EXPECT_EQ(unlisted.selected, QStringLiteral("/saved"));
    EXPECT_TRUE(unlisted.canSave());

    ObsidianCardState listed(choices({ "/a", "/b" }), QStringLiteral("/b"));
    EXPECT_EQ(listed.vaults, choices({ "/a", "/b" }));
    listed.choose(QStringLiteral("/a"));
    EXPECT_EQ(listed.vaults, choices({ "/a", "/b" }));
    EXPECT_EQ(listed.selected, QStringLiteral("/a"));
    listed.choose(QStringLiteral("/picked"));
    EXPECT_EQ(listed.vaults, choices({ "/picked", "/a", "/b" }));
    EXPECT_EQ(listed.selected, QStringLiteral("/picked"));

    EXPECT_EQ((ObsidianVaultChoice { QStringLiteral("/home/ann/Notes/") }).name(), u"Notes");
    EXPECT_EQ((ObsidianVaultChoice { QStringLiteral("/home/ann/My Vault") }).name(), u"My Vault");
}
