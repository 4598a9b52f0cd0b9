#include "Core/Computer/ScreenshotGeometry.h"
#include "Core/Computer/TaskBrowser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velkin;

TEST(ScreenshotGeometryTest, ScaleAndPixelSize)
{
    struct Case {
        QRectF window;
        double scale;
        QSizeF pixels;
    };
    const Case cases[] = {
        { QRectF(0, 0, 1440, 900), 1280.0 / 1440, QSizeF(1280, 800) },
        { QRectF(50, 60, 400, 300), 2, QSizeF(800, 600) },
        { QRectF(0, 0, 0, 0), 1, QSizeF(0, 0) },
        { QRectF(0, 0, 700, 2560), 0.5, QSizeF(350, 1280) },
    };
    for (const auto& [window, scale, pixels] : cases) {
        const ScreenshotGeometry geometry(window);
        EXPECT_DOUBLE_EQ(geometry.scale, scale);
        EXPECT_EQ(geometry.pixelSize(), pixels);
    }
}

TEST(ScreenshotGeometryTest, PointsAndPixelsMapBothWays)
{
    const ScreenshotGeometry geometry(QRectF(100, 50, 1440, 900));
    EXPECT_EQ(geometry.globalPoint(0, 0), QPointF(100, 50));
    // Halves round away from zero; a rectangle given backwards is normalised.
    const ScreenshotGeometry doubled(QRectF(0, 0, 400, 300));
    EXPECT_EQ(doubled.pixels(QRectF(10.25, 10.75, -2.25, 3.25)), QRectF(16, 22, 5, 7));

    for (const QPointF start : { QPointF(100, 50), QPointF(733.3, 401.9), QPointF(1539.9, 949.9) }) {
        const QRectF pixel = geometry.pixels(QRectF(start, QSizeF(1, 1)));
        const QPointF back = geometry.globalPoint(qint64(pixel.x()), qint64(pixel.y()));
        EXPECT_LE(std::abs(back.x() - start.x()), 1 / geometry.scale);
        EXPECT_LE(std::abs(back.y() - start.y()), 1 / geometry.scale);
    }
}

TEST(TaskBrowserTest, ChoosesTheDefaultOrTheFirstInstalled)
{
    int asked = 0;
    const auto none = [&](const QString&) {
        ++asked;
        return false;
    };
    EXPECT_EQ(TaskBrowser::choose(QStringLiteral("COM.GOOGLE.CHROME"), none), QStringLiteral("com.google.Chrome"));
    EXPECT_EQ(asked, 0);
    const auto braveAndChromium = [](const QString& id) {
        return id == u"com.brave.Browser" || id == u"org.chromium.Chromium";
    };
    EXPECT_EQ(TaskBrowser::choose(QStringLiteral("com.apple.Safari"), braveAndChromium), QStringLiteral("com.brave.Browser"));
    EXPECT_EQ(TaskBrowser::choose(std::nullopt, none), std::nullopt);
    EXPECT_EQ(asked, 10);
    // A Linux desktop names its browsers by desktop file id.
    const auto debianChromium = [](const QString& id) { return id == u"chromium"; };
    EXPECT_EQ(TaskBrowser::choose(QStringLiteral("firefox-esr"), debianChromium), QStringLiteral("chromium"));
    EXPECT_EQ(TaskBrowser::choose(QStringLiteral("google-chrome"), none), QStringLiteral("google-chrome"));
    EXPECT_FALSE(TaskBrowser::isSupported(std::nullopt));
    EXPECT_TRUE(TaskBrowser::isSupported(QStringLiteral("ORG.chromium.chromium")));
    EXPECT_FALSE(TaskBrowser::isSupported(QStringLiteral("org.mozilla.firefox")));
}
