#include "Core/Settings/PreferencesStore.h"

#include "Core/JSON/JSONText.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <limits>

using velkin::JSONValue;
using velkin::PreferencesStore;

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("config/preferences.json")); }

    JSONValue fileContents() const
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return velkin::JSONText::read(file.readAll());
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(PreferencesStoreTest, ValuesKeepTheirTypesAcrossARestart)
{
    const JSONValue values[] = {
        JSONValue(QStringLiteral("1.5")), JSONValue(1.5), JSONValue(true),
        JSONValue::array({ QStringLiteral("a"), 2, false }), JSONValue::object({ { QStringLiteral("w"), 3 } }),
    };
    {
        PreferencesStore store(path());
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_TRUE(store.setValue(QString::number(i), values[i]));
    }
    PreferencesStore again(path());
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_TRUE(again.contains(QString::number(i)));
        EXPECT_EQ(again.value(QString::number(i)), values[i]) << i;
    }
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files), QStringList { QStringLiteral("preferences.json") })
        << "the atomic write leaves no temporary file behind";
}

TEST_F(PreferencesStoreTest, RegisteredDefaultsAnswerReadsButAreNeverWritten)
{
    PreferencesStore store(path());
    store.registerDefaults({ { QStringLiteral("voice"), QStringLiteral("marin") }, { QStringLiteral("rate"), 1.0 } });
    EXPECT_EQ(store.value(QStringLiteral("voice")), JSONValue(QStringLiteral("marin")));
    EXPECT_FALSE(store.contains(QStringLiteral("voice")));

    store.setValue(QStringLiteral("voice"), QStringLiteral("cedar"));
    EXPECT_EQ(store.value(QStringLiteral("voice")), JSONValue(QStringLiteral("cedar")));
    EXPECT_EQ(store.registeredValue(QStringLiteral("voice")), JSONValue(QStringLiteral("marin")));
    EXPECT_EQ(fileContents(), JSONValue::object({ { QStringLiteral("voice"), QStringLiteral("cedar") } }));

    store.remove(QStringLiteral("voice"));
    EXPECT_EQ(store.value(QStringLiteral("voice")), JSONValue(QStringLiteral("marin")));
    EXPECT_EQ(store.value(QStringLiteral("missing")), std::nullopt);
}

TEST_F(PreferencesStoreTest, EveryWriteIsAnnounced)
{
    PreferencesStore store(path());
    QStringList changes;
    QObject::connect(&store, &PreferencesStore::changed, [&](const QString& key) { changes.append(key); });
    store.setValue(QStringLiteral("a"), 1);
    store.setValue(QStringLiteral("a"), 1);
    store.remove(QStringLiteral("a"));
    store.remove(QStringLiteral("never written"));
    store.registerDefaults({ { QStringLiteral("b"), true } });
    EXPECT_EQ(changes, QStringList({ QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a") }));
}

TEST_F(PreferencesStoreTest, AnUnreadableFileIsSetAsideNotOverwritten)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    for (const QByteArray& bad : { QByteArray("{\"a\": 1,}"), QByteArray("[1, 2]") }) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad);
        file.close();

        PreferencesStore store(path());
        EXPECT_EQ(store.value(QStringLiteral("a")), std::nullopt);
        store.setValue(QStringLiteral("a"), 2);
        QFile aside(path() + QStringLiteral(".corrupt"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bad);
        EXPECT_EQ(fileContents(), JSONValue::object({ { QStringLiteral("a"), 2 } }));
    }
}

TEST_F(PreferencesStoreTest, AValueJSONCannotCarryIsRefused)
{
    PreferencesStore store(path());
    store.setValue(QStringLiteral("rate"), 1.0);
    for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        EXPECT_FALSE(store.setValue(QStringLiteral("rate"), bad));
        EXPECT_FALSE(store.setValue(QStringLiteral("size"), JSONValue::array({ 1.0, bad })));
    }
    EXPECT_EQ(store.value(QStringLiteral("rate")), JSONValue(1.0));
    EXPECT_FALSE(store.contains(QStringLiteral("size")));
    EXPECT_EQ(fileContents(), JSONValue::object({ { QStringLiteral("rate"), 1.0 } }));
}

namespace {

JSONValue::Object values(std::initializer_list<JSONValue::Object::value_type> members)
{
    return JSONValue::Object(members);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While something keeps the file from being written, a change stands in
// memory, what stands at the path stays as it was, and the log says why
// once; a restart meanwhile reads a file that was kept and sets nothing
// aside. Once the way is free, the next change saves all of it.
void checkASaveThatCannotBeMade(const QString& folder, const std::function<void()>& obstruct,
    const std::function<void()>& clear, const QString& reason, bool keepsTheFile = true)
{
    velkin::ensureCoreApplication();
    const QString path = folder + QStringLiteral("/preferences.json");
    PreferencesStore store(path);
    store.setValue(QStringLiteral("voice"), QStringLiteral("echo"));
    const QByteArray kept = bytesOf(path);
    obstruct();
    velkin::LogCapture log;
    store.setValue(QStringLiteral("buddyColorHex"), QStringLiteral("#FF0000"));
    store.setValue(QStringLiteral("speechRate"), 1.5);
    EXPECT_EQ(store.value(QStringLiteral("buddyColorHex")), JSONValue(QStringLiteral("#FF0000")));
    EXPECT_TRUE(store.saves().isFailing());
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains(reason)) << log.lines().first().toStdString();
    if (keepsTheFile) {
        EXPECT_EQ(bytesOf(path), kept);
        EXPECT_EQ(PreferencesStore(path).value(QStringLiteral("voice")), JSONValue(QStringLiteral("echo")));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".corrupt")));
    }
    clear();
    EXPECT_EQ(bytesOf(path), kept);

    store.setValue(QStringLiteral("speechMuted"), true);
    EXPECT_FALSE(store.saves().isFailing());
    EXPECT_EQ(PreferencesStore(path).value(QStringLiteral("buddyColorHex")), JSONValue(QStringLiteral("#FF0000")));
    EXPECT_EQ(bytesOf(path),
        velkin::JSONText::write(JSONValue(values({ { QStringLiteral("buddyColorHex"), QStringLiteral("#FF0000") },
                                    { QStringLiteral("speechMuted"), true }, { QStringLiteral("speechRate"), 1.5 },
                                    { QStringLiteral("voice"), QStringLiteral("echo") } })),
            { .pretty = true }));
}

} // namespace

TEST_F(PreferencesStoreTest, AFullOrReadOnlyDiskCostsNoSetting)
{
    std::optional<velkin::SmallDisk> full;
    std::optional<velkin::SmallDisk> readOnly;
    if (!velkin::SmallDisk::mountOrSkip(full) || !velkin::SmallDisk::mountOrSkip(readOnly))
        return;
    {
        SCOPED_TRACE("a full disk");
        checkASaveThatCannotBeMade(full->path(), [&] { full->fill(); }, [&] { full->makeRoom(); },
            QStringLiteral("No space left on device"));
    }
    SCOPED_TRACE("a read-only disk");
    checkASaveThatCannotBeMade(readOnly->path(), [&] { readOnly->setReadOnly(true); },
        [&] { readOnly->setReadOnly(false); }, QStringLiteral("Read-only file system"));
}

TEST_F(PreferencesStoreTest, AFolderWhereTheFileShouldBeCostsNoSetting)
{
    const QString path = m_folder.filePath(QStringLiteral("preferences.json"));
    checkASaveThatCannotBeMade(m_folder.path(),
        [&] {
            QFile::rename(path, path + QStringLiteral(".moved"));
            QDir().mkpath(path + QStringLiteral("/inside"));
        },
        [&] {
            EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir()) << "the folder stays";
            QDir(path).removeRecursively();
            QFile::rename(path + QStringLiteral(".moved"), path);
        },
        QStringLiteral("Is a directory"), false);
}

