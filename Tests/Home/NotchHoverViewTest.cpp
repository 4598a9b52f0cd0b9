/*
 * Checks two decisions of the notch's hover view: which dragged files it accepts, and which points
 * count as being on the notch. Both are asked directly, without real drag or mouse events. The
 * files are real ones in a temporary folder, since a missing file must be told from one that
 * exists.
 */
#include "Home/Notch/NotchHoverView.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(NotchHoverViewTest, OnlyDragsOfLocalImageFilesCount)
{
    QTemporaryDir folder;
    const auto file = [&](const QString& name, const QByteArray& content) {
        QFile written(folder.filePath(name));
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(content);
        return QUrl::fromLocalFile(written.fileName());
    };
    // The two image files hold eight and four bytes, so being accepted cannot depend on a complete
    // picture.
    const QUrl png = file(QStringLiteral("shot.png"), QByteArray::fromHex("89504e470d0a1a0a"));
    const QUrl jpeg = file(QStringLiteral("photo.jpg"), QByteArray::fromHex("ffd8ffe0"));
    const QUrl text = file(QStringLiteral("notes.txt"), "plain words");

    const struct {
        const char* drag;
        QList<QUrl> urls;
        QList<QUrl> taken;
    } cases[] = {
        { "two images", { png, jpeg }, { png, jpeg } },
        { "one file that is no image refuses all", { png, text }, {} },
        { "a remote image", { QUrl(QStringLiteral("https://example.com/a.png")) }, {} },
        { "a missing file", { QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))) }, {} },
        { "no files", {}, {} },
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(NotchHoverView::imageFiles(data), c.taken) << c.drag;
    }
}

TEST(NotchHoverViewTest, WithHitRectanglesOnlyTheNotchCounts)
{
    NotchHoverView view;
    view.setSize(QSizeF(240, 44));
    EXPECT_TRUE(view.isOnNotch(QPointF(230, 40))) << "no rectangles: the whole view";

    // The first rectangle covers x 20 to 220 and y 0 to 32, the second x 202 to 238 and y 21 to
    // 43. So (230, 40) lies in the second alone, and (10, 40) in neither, though inside the view.
    view.setHitRects(QList<QRectF> { { 20, 0, 200, 32 }, { 202, 21, 36, 22 } });
    EXPECT_TRUE(view.isOnNotch(QPointF(100, 10)));
    EXPECT_TRUE(view.isOnNotch(QPointF(230, 40))) << "the badge";
    EXPECT_FALSE(view.isOnNotch(QPointF(10, 40))) << "the room around the notch";
}

} // namespace
} // namespace velkin
