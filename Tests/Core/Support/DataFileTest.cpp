#include "Core/Support/DataFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velkin {
namespace {

QByteArray contents(const QString& path)
{
    const DataFile::Contents read = DataFile::read(path);
    const auto* bytes = std::get_if<QByteArray>(&read);
    return bytes ? *bytes : QByteArray();
}

TEST(DataFile, PiecesAreWrittenJoinedInOrder)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.json"));
    ASSERT_TRUE(DataFile::write(path, "old"));
    EXPECT_TRUE(DataFile::write(path, [](const DataFile::Append& append) {
        return append("[") && append(QByteArray(100000, 'x')) && append("") && append("]");
    }));
    EXPECT_EQ(contents(path), "[" + QByteArray(100000, 'x') + "]");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("data.json") });
}

// Whatever stops the pieces part-way, the previous file stays whole and no
// partial file is left beside it.
TEST(DataFile, PiecesThatStopPartWayLeaveThePreviousFile)
{
    const struct {
        const char* name;
        DataFile::Pieces pieces;
    } cases[] {
        { "gives up", [](const DataFile::Append& append) { return append("[1,") && false; } },
        { "throws",
          [](const DataFile::Append& append) -> bool {
              append("[1,");
              throw std::runtime_error("cannot encode");
          } },
    };
    for (const auto& c : cases) {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("data.json"));
        ASSERT_TRUE(DataFile::write(path, "[0]"));
        bool written = true;
        try {
            written = DataFile::write(path, c.pieces);
        } catch (const std::runtime_error&) {
            written = false;
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(contents(path), "[0]") << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("data.json") }) << c.name;
    }
}

} // namespace
} // namespace velkin
