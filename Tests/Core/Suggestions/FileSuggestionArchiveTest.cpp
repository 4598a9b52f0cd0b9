#include "Core/Suggestions/FileSuggestionArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileSuggestionArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir m_folder;
    QString m_directory = m_folder.filePath(QStringLiteral("data/Velkin"));
    FileSuggestionArchive m_archive { m_directory };
};

} // namespace

TEST_F(FileSuggestionArchiveTest, MissingFolderLoadsEmptyAndTheFirstSaveMakesIt)
{
    EXPECT_EQ(m_archive.load(), SuggestionState {});
    EXPECT_FALSE(QFileInfo::exists(m_directory));

    SuggestionState state;
    state.isRevealed = false;
    state.morning.ignoredMornings = 1;
    m_archive.save(state);
    EXPECT_EQ(contents(m_archive.path()), FileSuggestionArchive::encode(state));
    EXPECT_EQ(m_archive.load(), state);
}

TEST_F(FileSuggestionArchiveTest, UndecodableFilesAreSetAsideWithoutLosingEarlierOnes)
{
    ASSERT_TRUE(QDir().mkpath(m_directory));
    const QByteArray damaged[] = { "", "[]", R"({"batch":{"id":"x"}})" };
    for (const QByteArray& bytes : damaged) {
        put(m_archive.path(), bytes);
        EXPECT_EQ(m_archive.load(), SuggestionState {}) << bytes.constData();
        EXPECT_FALSE(QFileInfo::exists(m_archive.path()));
    }
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt.1")), QByteArray(""));
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt.2")), QByteArray("[]"));
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt")), QByteArray(R"({"batch":{"id":"x"}})"));

    put(m_archive.path(), "{}");
    EXPECT_EQ(m_archive.load(), SuggestionState {});
    EXPECT_EQ(contents(m_archive.path()), QByteArray("{}")) << "a readable file stays";
}

TEST_F(FileSuggestionArchiveTest, AFolderPathThatIsAFileWritesNothing)
{
    put(m_folder.filePath(QStringLiteral("data")), "not a folder");
    m_archive.save(SuggestionState {});
    EXPECT_EQ(contents(m_folder.filePath(QStringLiteral("data"))), QByteArray("not a folder"));
}
