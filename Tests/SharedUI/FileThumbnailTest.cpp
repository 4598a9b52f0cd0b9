/*
 * Follows a thumbnail from a file on disk to drawn pixels. FileThumbnail is a cache that keys its
 * entries by path, file time and size and calls a renderer for what it lacks; the tests give it
 * renderers that count their calls, and poll with settles so that finished renders can be stored.
 * ThumbnailRenderer is called directly to check scaling and refusals. The last test goes through
 * FileThumbnailPicture and the shared cache, where the earlier ones use caches of their own.
 */
#include "SharedUI/FileThumbnail.h"
#include "SharedUI/FileThumbnailPicture.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/ThumbnailRenderer.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Whether `ready` holds within five seconds, the main thread's events
// delivered meanwhile.
bool settles(const std::function<bool()>& ready)
{
    return waitUntil(ready, 5s);
}

class FileThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQuickApplication(); }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // EXPECT rather than ASSERT here, since ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file closes as this returns, so its bytes are written out before the caller uses the
        // path.
        return file.fileName();
    }

    QString picture(const QString& name, QSize size, QColor colour) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // The suffix of `name` picks the format, so "photo.jpg" is saved as a JPEG.
        EXPECT_TRUE(image.save(path(name)));
        return path(name);
    }

    // Made anew for each test and removed with it, so tests can reuse file names.
    QTemporaryDir folder;
};

TEST_F(FileThumbnailTest, KeysSeparateSizesAndEditsAndTruncateTheSize)
{
    // The size is cut, not rounded: 131.9 becomes 131. A time 1500 ms later adds 1.5 to the
    // seconds, so two edits within one second still get different keys.
    const QDateTime edited = QDateTime::fromSecsSinceEpoch(1727191800, Qt::UTC);
    EXPECT_EQ(FileThumbnail::key(u"/a/b.png"_s, edited, { 131.9, 118.2 }), u"/a/b.png|1727191800|131x118"_s);
    EXPECT_EQ(FileThumbnail::key(u"/a/b.png"_s, edited.addMSecs(1500), { 60, 76 }),
        u"/a/b.png|1727191801.5|60x76"_s);
    // A file whose time cannot be read is keyed with the distant past, and
    // is still a key of its own.
    EXPECT_EQ(FileThumbnail::key(u"/gone.png"_s, std::nullopt, { 44, 56 }), u"/gone.png|-62135596800|44x56"_s);

    const QString file = picture(u"a.png"_s, { 4, 4 }, Qt::red);
    const QString before = FileThumbnail::key(file, { 131, 118 });
    EXPECT_NE(before, FileThumbnail::key(file, { 60, 76 }));
    QFile edit(file);
    ASSERT_TRUE(edit.open(QIODevice::Append));
    // The time is set outright because nothing is appended, and a real edit this soon might not
    // move the clock enough to tell.
    ASSERT_TRUE(edit.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
    EXPECT_NE(before, FileThumbnail::key(file, { 131, 118 }));
}

TEST_F(FileThumbnailTest, KeepsTheFirstStoredOutOfALimitedCacheAndRendersEachKeyOnce)
{
    // Atomic, so the count holds if the cache calls the renderer on another thread.
    std::atomic<int> renders = 0;
    FileThumbnail cache(
        [&renders](const QString&, const QSize& pixels) {
            ++renders;
            QImage image(pixels, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        },
        3);
    const QStringList files { picture(u"1.png"_s, { 2, 2 }, Qt::red), picture(u"2.png"_s, { 2, 2 }, Qt::red),
        picture(u"3.png"_s, { 2, 2 }, Qt::red), picture(u"4.png"_s, { 2, 2 }, Qt::red) };
    const QSizeF size(60, 76);
    // Stored in this order: renders may end in any order.
    for (int i = 0; i < 3; ++i) {
        cache.load(files[i], size);
        cache.load(files[i], size); // on its way already
        ASSERT_TRUE(settles([&] { return cache.count() == i + 1; }));
    }
    // Six loads, three renders: the second load of each file joined the one under way.
    EXPECT_EQ(renders, 3);
    EXPECT_EQ(cache.image(files[0], size).size(), QSize(120, 152)); // drawn at twice the size
    cache.load(files[0], size); // cached: nothing to do
    EXPECT_TRUE(cache.image(files[0], { 131, 118 }).isNull()); // another size is another entry

    // Reading the first image did not refresh its place: it goes first.
    cache.load(files[3], size);
    // Waits for the image rather than the count, which is three both before and after this load
    // and would end the wait at once.
    ASSERT_TRUE(settles([&] { return !cache.image(files[3], size).isNull(); }));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_TRUE(cache.image(files[0], size).isNull());
    // Just one entry made room, so the second stored is still there.
    EXPECT_FALSE(cache.image(files[1], size).isNull());
    EXPECT_EQ(renders, 4);
}

TEST_F(FileThumbnailTest, AFailedRenderStoresNothingAndALaterLoadTriesAgain)
{
    std::atomic<int> renders = 0;
    FileThumbnail cache([&renders](const QString&, const QSize& pixels) {
        if (++renders == 1)
            return QImage();
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    });
    const QString file = picture(u"flaky.png"_s, { 2, 2 }, Qt::red);
    cache.load(file, { 60, 76 });
    ASSERT_TRUE(settles([&] { return renders == 1; }));
    EXPECT_EQ(cache.count(), 0);
    // Loads while a render is on its way wait for it rather than start another.
    ASSERT_TRUE(settles([&] {
        // `renders` goes up inside the renderer, before the cache has dealt with the failure, so a
        // single load here might still join the failed render. Loading on each poll gets through
        // once that one is over.
        cache.load(file, { 60, 76 });
        return cache.count() == 1;
    }));
    // However many polls it took, they started only one more render.
    EXPECT_EQ(renders, 2);
}

TEST_F(FileThumbnailTest, RendersImagesAndAPdfsFirstPageWithinBounds)
{
    const QString photo = picture(u"photo.jpg"_s, { 4000, 3000 }, Qt::green);
    // The larger ratio decides: 152 / 3000 is more than 120 / 4000, and 4000 x 152 / 3000 = 202.67
    // is cut to 202.
    const QImage thumbnail = ThumbnailRenderer::render(photo, { 120, 152 });
    // Filling 120 x 152 with a 4:3 shape.
    EXPECT_EQ(thumbnail.size(), QSize(202, 152));
    // A picture smaller than the request keeps its own size and is not enlarged.
    EXPECT_EQ(ThumbnailRenderer::render(picture(u"tiny.png"_s, { 8, 6 }, Qt::red), { 120, 152 }).size(), QSize(8, 6));

    const QString pdf = path(u"brief.pdf"_s);
    {
        // The inner scope ends the painter and then the writer, so the PDF is complete before it
        // is rendered.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.fillRect(QRect(QPoint(0, 0), QSize(writer.width(), writer.height())), QColor(200, 30, 30));
    }
    const QImage page = ThumbnailRenderer::render(pdf, { 120, 152 });
    ASSERT_FALSE(page.isNull());
    // A4 is taller in shape than 120 x 152, so the width decides and the height comes to about
    // 170; bounds leave room for rounding.
    EXPECT_GE(page.width(), 120);
    EXPECT_GE(page.height(), 152);
    EXPECT_GT(qRed(page.pixel(page.width() / 2, page.height() / 2)), 150);

    // A long thin page keeps its shape within the longest side.
    const QImage strip = ThumbnailRenderer::render(picture(u"strip.png"_s, { 1, 3000 }, Qt::red), { 120, 152 });
    // Bringing 3000 down to 2048 would make the width 0.68, which is held at one pixel.
    EXPECT_EQ(strip.size(), QSize(1, 2048));
}

TEST_F(FileThumbnailTest, RefusesWhatIsNotASmallRegularPictureFile)
{
    const QString huge = path(u"huge.png"_s);
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(41943041)); // one byte over the attachment limit, sparse
    }
    const QString pipe = path(u"pipe.png"_s);
    // Opening a pipe to read waits for a writer, and none comes here, so the renderer has to check
    // the kind of file before opening it or this test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The broken picture and PDF have the right suffix and opening bytes, so they fail only once
    // their content is read.
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        { "broken", write(u"broken.png"_s, "\x89PNG\r\n\x1a\n garbage") },
        { "text", write(u"notes.md"_s, "# Notes") },
        { "web page", write(u"page.html"_s, "<html><body>Hi</body></html>") },
        { "broken pdf", write(u"bad.pdf"_s, "%PDF-1.7 and nothing else") },
        { "over the limit", huge },
        { "named pipe", pipe },
        { "folder", folder.path() },
        { "missing", path(u"missing.png"_s) },
    };
    for (const auto& test : cases)
        EXPECT_TRUE(ThumbnailRenderer::render(test.path, { 120, 152 }).isNull()) << test.what;
}

TEST_F(FileThumbnailTest, APictureShowsTheCachedThumbnailAndLoadsOnlyWhenAllowed)
{
    // Declared before both views so that it outlives them.
    QQmlEngine engine;
    const QString file = picture(u"shown.png"_s, { 40, 40 }, QColor(10, 200, 30));
    const QString still = picture(u"still.png"_s, { 40, 40 }, QColor(10, 200, 30));
    const QByteArray qml = R"(
import QtQuick
import Velkin.SharedUI
FileThumbnailPicture { width: 30; height: 38; requestSize: Qt.size(30, 38) }
)";
    // Drawn still: nothing is rendered, and the icon below stays.
    std::unique_ptr<QQuickItem> stillView = viewFromText(engine, qml, { { u"file"_s, QUrl::fromLocalFile(still) }, { u"loads"_s, false } });
    auto* stillPicture = qobject_cast<FileThumbnailPicture*>(stillView.get());
    ASSERT_NE(stillPicture, nullptr);

    std::unique_ptr<QQuickItem> view = viewFromText(engine, qml, { { u"file"_s, QUrl::fromLocalFile(file) } });
    auto* shown = qobject_cast<FileThumbnailPicture*>(view.get());
    ASSERT_TRUE(settles([&] { return shown->hasImage(); }));
    // The view is moved into the grab, so `shown` must not be used from here on.
    const QImage drawn = OffscreenSnapshot::grab(std::move(view), { .size = QSize(30, 38), .devicePixelRatio = 1 });
    EXPECT_EQ(drawn.pixelColor(15, 19), QColor(10, 200, 30));
    // Checked after the wait above, which gave a wrongly started load time to show itself.
    EXPECT_FALSE(stillPicture->hasImage());
    EXPECT_TRUE(FileThumbnail::shared().image(still, { 30, 38 }).isNull());

    // Once cached by someone else, a still picture shows it too.
    FileThumbnail::shared().load(still, { 30, 38 });
    // Nothing is set on the picture: with `loads` still false, it takes up the image once the
    // shared cache has it for the same file and size.
    EXPECT_TRUE(settles([&] { return stillPicture->hasImage(); }));
}

} // namespace
} // namespace velkin
