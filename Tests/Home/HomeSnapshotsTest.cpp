#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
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
    ASSERT_EQ(written.size(), 32);
    EXPECT_EQ(QFileInfo(written.first()).fileName(), QStringLiteral("h10-listening-neck.png"));
    EXPECT_EQ(QFileInfo(written.last()).fileName(), QStringLiteral("h49-notice-no-mic.png"));
    for (const QString& path : written) {
        const QImage image(path);
        const QString name = QFileInfo(path).fileName();
        // A notice card with its black margin, taller with a button.
        const QSize notice(2 * (NotchNoticeLayout::width + 96),
            2 * (NotchNoticeLayout::bodyHeight(!name.contains(u"mic-switched")) + 96));
        EXPECT_EQ(image.size(),
            name.contains(u"-composer-")     ? QSize(2000, 616)
                : name.contains(u"-notice-") ? notice
                                             : QSize(2604, 1582))
            << path.toStdString();
        EXPECT_TRUE(isNear(image.pixelColor(4, 4), u"#4F4F4F")) << path.toStdString();
    }
    const QImage muted(QDir(folder).filePath(QStringLiteral("h47-notice-muted.png")));
    EXPECT_TRUE(isNear(muted.pixelColor(2 * 24 + 8, 2 * 24 + 8), u"#000000"));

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
