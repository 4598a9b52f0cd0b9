/*
 * Checks the way from a view to an image and on to a PNG file: size and pixel ratio, background,
 * the messages of failures, and a file that reads back unchanged. Views written as QML text are
 * made with the fixture's engine and handed to the grab by grabQml, while a plain item or a bare
 * image goes to OffscreenSnapshot directly.
 */
#include "SharedUI/OffscreenSnapshot.h"

#include "SharedUI/SnapshotError.h"
#include "SharedUI/ViewError.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

class OffscreenSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application has to exist before a QML engine is made.
        ensureQuickApplication();
        engine = std::make_unique<QQmlEngine>();
    }

    // An error from making the view or from grabbing it passes through to the caller, which the
    // failure test relies on.
    QImage grabQml(const QByteArray& qml, const SnapshotScene& scene, const QVariantMap& properties = {})
    {
        return OffscreenSnapshot::grab(viewFromText(*engine, qml, properties), scene);
    }

    std::unique_ptr<QQmlEngine> engine;
};

TEST_F(OffscreenSnapshotTest, DrawsAtTheScenesPixelRatioOnItsBackground)
{
    const QImage image = grabQml(R"(
import QtQuick
Rectangle { property color fill; x: 10; y: 5; width: 1; height: 1; color: fill }
)",
        { QSize(40, 30), 3, Qt::white }, { { u"fill"_s, QColor(Qt::red) } });
    EXPECT_EQ(image.size(), QSize(120, 90));
    EXPECT_EQ(image.devicePixelRatio(), 3);
    // A point is three pixels at ratio 3.
    EXPECT_EQ(image.pixel(30, 15), qRgb(255, 0, 0));
    // The one-point rectangle at (10, 5) covers columns 30 to 32 and rows 15 to 17, so this is its
    // last pixel and (33, 18) lies just outside.
    EXPECT_EQ(image.pixel(32, 17), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(33, 18), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(OffscreenSnapshotTest, ATransparentBackgroundStaysTransparent)
{
    auto item = std::make_unique<QQuickItem>();
    // The scene names no background and the item draws nothing, so the pixel read shows the
    // scene's default.
    const QImage image = OffscreenSnapshot::grab(std::move(item), { QSize(10, 10), 2 });
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

TEST_F(OffscreenSnapshotTest, ReportsWhatWentWrong)
{
    const SnapshotScene scene { QSize(40, 30) };
    // Turns either kind of error into its text; an exception of another type would escape and fail
    // the test. The return type is spelled out because the returns mix std::string with a literal.
    const auto message = [&](const std::function<void()>& make) -> std::string {
        try {
            make();
        } catch (const SnapshotError& error) {
            return error.message().toStdString();
        } catch (const ViewError& error) {
            return error.message().toStdString();
        }
        return "nothing thrown";
    };
    EXPECT_THAT(message([&] { grabQml("import QtQuick\nItem { width: }", scene); }),
        ::testing::AllOf(::testing::HasSubstr("could not be made: "), ::testing::HasSubstr(".qml:2:")));
    // This text loads without error, but a QtObject is not an item that can be drawn.
    EXPECT_THAT(message([&] { grabQml("import QtQml\nQtObject {}", scene); }),
        ::testing::HasSubstr("its root is not a Qt Quick item"));
    EXPECT_THAT(message([&] { grabQml("import QtQuick\nItem {}", { QSize(0, 30) }); }),
        ::testing::HasSubstr("A snapshot needs a size"));
    EXPECT_THAT(message([&] { OffscreenSnapshot::writePNG(QImage(4, 4, QImage::Format_ARGB32), u"/nonexistent/x.png"_s); }),
        ::testing::HasSubstr("Couldn't write the picture /nonexistent/x.png: "));
    // A null image is reported by the file's base name, without folder or ending, and not as a
    // failed write.
    EXPECT_EQ(message([&] { OffscreenSnapshot::writePNG(QImage(), u"/nonexistent/t2c-talk-listening.png"_s); }),
        "Could not render t2c-talk-listening");
}

TEST_F(OffscreenSnapshotTest, WritesAPNGThatReadsBackTheSame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage image = grabQml("import QtQuick\nRectangle { width: 8; height: 4; color: \"#3380FF\" }",
        { QSize(10, 10), 2, Qt::black });
    const QString path = folder.filePath(u"view.png"_s);
    OffscreenSnapshot::writePNG(image, path);
    const QImage read(path);
    // Both sides are brought to one format because the PNG reader picks its own, and images in
    // different formats never compare equal.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace velkin
