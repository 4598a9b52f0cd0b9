#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Home/HomeSnapshots.h"
#include "SharedUI/Colors.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace velkin {
namespace {

bool isNear(const QColor& color, QStringView hex, int tolerance = 8)
{
    const QColor expected = Colors::fromHexOrBlue(hex);
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

TEST(HomeSnapshotsTest, TheSetDrawsEveryPictureAtItsSizeFromTheSampleAlone)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("nested/home"));

    const QStringList written = HomeSnapshots::render(engine, folder);
    EXPECT_EQ(warnings.take(), QStringList());
    ASSERT_EQ(written.size(), 29);
    EXPECT_EQ(QFileInfo(written.first()).fileName(), QStringLiteral("h10-listening-neck.png"));
    EXPECT_EQ(QFileInfo(written.last()).fileName(), QStringLiteral("h42-wozzle-app-allow-card.png"));
    for (const QString& path : written) {
        const QImage image(path);
        const bool isComposer = QFileInfo(path).fileName().contains(u"-composer-");
        EXPECT_EQ(image.size(), isComposer ? QSize(2000, 616) : QSize(2604, 1582)) << path.toStdString();
        EXPECT_TRUE(isNear(image.pixelColor(4, 4), u"#4F4F4F")) << path.toStdString();
    }

    // Home opens on the empty page; the website chat, second in the list,
    // is the one unread.
    const QImage empty(QDir(folder).filePath(QStringLiteral("h1-empty-state.png")));
    const auto at = [&](double x, double y) { return empty.pixelColor(QPointF(2 * (24 + x), 2 * (24 + 32 + y)).toPoint()); };
    const double secondRow = HomeLayout::listTop + 1.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, secondRow), HomeInk::unread))
        << at(HomeLayout::unreadDotCentreX, secondRow).name().toStdString();
    const double firstRow = HomeLayout::listTop + 0.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, firstRow), HomeInk::sidebar));
    EXPECT_TRUE(isNear(at(150, 600), HomeInk::sidebar));

    // Rendering again replaces the files.
    EXPECT_EQ(HomeSnapshots::render(engine, folder), written);
}

} // namespace
} // namespace velkin
