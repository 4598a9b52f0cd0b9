#include "Home/Dock/WozzleDockSnapshots.h"

#include "TestSupport/QuickApplication.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

bool isBlank(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

TEST(WozzleDockSnapshotsTest, TenPicturesInTheirOrderAtTheirSizesNoneBlank)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QTemporaryDir folder;
    const QString into = QDir(folder.path()).filePath(u"dock/pictures"_s);
    const QStringList names { u"d1-stack-two"_s, u"d2-card-shippy"_s, u"d3-card-research"_s, u"d4-card-working"_s,
        u"d5-card-history-open"_s, u"d7-card-needs-you"_s, u"d-card-reply"_s, u"d-card-listening"_s,
        u"d-card-asking"_s, u"d6-stack-collapsed"_s };
    QStringList expected;
    for (const QString& name : names)
        expected.append(QDir(into).filePath(name + u".png"_s));

    // A second run replaces each file of the first with the same picture.
    ASSERT_EQ(WozzleDockSnapshots::render(engine, into), expected);
    QList<QImage> first;
    for (const QString& path : expected) {
        first.append(QImage(path));
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("stale");
    }
    ASSERT_EQ(WozzleDockSnapshots::render(engine, into), expected);
    EXPECT_EQ(QDir(into).entryList(QDir::Files).size(), 10);
    for (qsizetype index = 0; index < expected.size(); ++index)
        EXPECT_EQ(QImage(expected[index]), first[index]) << qPrintable(expected[index]);

    const QImage stack(expected[0]);
    EXPECT_EQ(stack.size(), QSize(228, 367));
    const QImage collapsed(expected[9]);
    EXPECT_EQ(collapsed.size(), QSize(228, 154));
    // The column's own ground inside the grey margin.
    EXPECT_EQ(stack.pixelColor(50, 50), QColor(u"#2B3A4A"_s));
    EXPECT_EQ(stack.pixelColor(10, 10), QColor(u"#4F4F4F"_s));
    for (const QString& path : expected) {
        const QImage picture(path);
        EXPECT_FALSE(isBlank(picture.copy(48, 48, picture.width() - 96, picture.height() - 96))) << qPrintable(path);
        // Every card is the card's width with its margins.
        if (path.contains(u"card"_s)) {
            EXPECT_EQ(picture.width(), (272 + 48) * 2) << qPrintable(path);
        }
    }
    // The listening card shows the wave where the reply card shows text:
    // the two pictures differ.
    EXPECT_NE(QImage(expected[6]), QImage(expected[7]));
    // Only the reply pictures give the card a reply row: Shippy's card is
    // taller with one.
    EXPECT_GT(QImage(expected[6]).height(), QImage(expected[1]).height());
}

} // namespace
} // namespace velkin
