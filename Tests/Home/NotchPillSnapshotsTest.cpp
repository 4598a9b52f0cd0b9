/*
 * Renders the notch pill pictures into a temporary folder and checks the returned paths, the files
 * on disk and a few sampled pixels. One test takes the pictures by their position in the returned
 * list, so the order of the name list is part of what it checks. The other makes the target folder
 * impossible to create and expects an exception.
 */
#include "Home/Notch/NotchPillSnapshots.h"

#include "SharedUI/SnapshotError.h"
#include "TestSupport/QuickApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The order matters, since the test below picks pictures by index: 3 is the growing pill, 9 the
// plain news badge, 12 the peek and 14 the typed text box.
const QStringList names {
    QStringLiteral("n1-listening"),
    QStringLiteral("n2-thinking"),
    QStringLiteral("n3-speaking"),
    QStringLiteral("n4-thinking-growing"),
    QStringLiteral("n5-drawing"),
    QStringLiteral("n11-acting"),
    QStringLiteral("n8-dictating"),
    QStringLiteral("n9-writing"),
    QStringLiteral("n10-note"),
    QStringLiteral("p-news-badge"),
    QStringLiteral("p-news-badge-12"),
    QStringLiteral("p-news-badge-99plus"),
    QStringLiteral("p-peek"),
    QStringLiteral("n6-textbox-empty"),
    QStringLiteral("n7-textbox-typed"),
    QStringLiteral("n12-morning-hello"),
};

// A point of a picture in its points: 24 points of margin, two pixels each.
QColor at(const QImage& image, double x, double y)
{
    // Point (186, 2) is read at pixel ((24 + 186) * 2, (24 + 2) * 2) = (420, 52).
    return image.pixelColor(int((24 + x) * 2), int((24 + y) * 2));
}

class NotchPillSnapshotsTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQuickApplication(); }

    QQmlEngine engine;
    QTemporaryDir folder;
};

TEST_F(NotchPillSnapshotsTest, SixteenPicturesInTheirOrderEachTwiceItsSizeWithItsMargin)
{
    // Neither "new" nor "pictures" exists yet, so rendering has to create the nested path.
    const QString into = QDir(folder.path()).filePath(QStringLiteral("new/pictures"));
    const QStringList written = NotchPillSnapshots::render(engine, into);
    QStringList expected;
    for (const QString& name : names)
        expected.append(QDir(into).filePath(name + QStringLiteral(".png")));
    // This must stop the test on a mismatch, because the fixed indexes below rely on the full
    // list.
    ASSERT_EQ(written, expected);
    EXPECT_EQ(QDir(into).entryList(QDir::Files).size(), 16);

    const QColor ground(0x4F, 0x4F, 0x4F);
    for (const QString& path : written) {
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.pixelColor(2, 2), ground) << path.toStdString();
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), ground) << path.toStdString();
    }

    const QImage pill(written[0]);
    // The 48 is the 24 point margin on both sides, so a pill of 372 by 32 points gives 840 by 160
    // pixels.
    EXPECT_EQ(pill.size(), QSize((372 + 48) * 2, (32 + 48) * 2));
    EXPECT_EQ(at(pill, 186, 2), QColor(Qt::black));
    // Growing: 0.08 s in, the pill is still narrower than the frame.
    const QImage growing(written[3]);
    EXPECT_NE(at(growing, 186, 2), ground);
    EXPECT_EQ(at(growing, 10, 2), ground);

    const QImage badge(written[9]);
    EXPECT_EQ(badge.size(), QSize((230 + 48) * 2, (49 + 48) * 2));
    EXPECT_EQ(at(badge, 115, 10), QColor(Qt::black));
    EXPECT_GT(at(badge, 210, 44).blue(), 180);

    const QImage peek(written[12]);
    EXPECT_EQ(peek.width(), (340 + 48) * 2);
    EXPECT_EQ(at(peek, 170, 20), QColor(Qt::black));

    // The typed box's send button takes the companion's colour.
    const QImage typed(written[14]);
    EXPECT_EQ(typed.size(), QSize((412 + 48) * 2, (90 + 48) * 2));
    const QColor send = at(typed, 361, 54);
    EXPECT_GT(send.red(), 180);
    EXPECT_LT(send.blue(), 80);
}

TEST_F(NotchPillSnapshotsTest, AFolderThatCannotBeMadeFailsBeforeAnyPicture)
{
    const QString file = QDir(folder.path()).filePath(QStringLiteral("file"));
    // A plain file now stands where a parent folder would be needed, so nothing can be created
    // below it.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_THROW(NotchPillSnapshots::render(engine, file + QStringLiteral("/pictures")), SnapshotError);
}

} // namespace
} // namespace velkin
