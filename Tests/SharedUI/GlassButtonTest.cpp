#include "SharedUI/GlassFill.h"

#include "Core/HomeLayout/GlassButtonStyle.h"
#include "PictureChecks.h"
#include "SharedUI/Colors.h"
#include "SharedUI/WozzleFace.h"

#include <QQmlEngine>
#include "SharedUI/ViewModules.h"
#include "TestSupport/ViewChecks.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const SnapshotScene scene { QSize(260, 200), 2, QColor(0x20, 0x28, 0x30) };

// Two buttons and a face, made through the QML module as later views make them.
const QByteArray buttons = R"(
import QtQuick
import Velkin.SharedUI

Item {
    width: 260
    height: 200
    GlassButton { objectName: "enabled"; x: 30; y: 20; width: 200; text: "Continue" }
    GlassButton { objectName: "disabled"; x: 30; y: 80; width: 200; text: "Continue"; looksEnabled: false }
    WozzleFace { objectName: "face"; x: 104; y: 140; size: 52; mood: Mascot.Mood.Dozing; character: Mascot.Character.DreamyCloud }
}
)";

class GlassButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQuickApplication();
        engine = std::make_unique<QQmlEngine>();
    }

    std::unique_ptr<QQmlEngine> engine;
};

QPoint pixel(double x, double y)
{
    return QPoint(int(x * scene.devicePixelRatio), int(y * scene.devicePixelRatio));
}

TEST_F(GlassButtonTest, DrawsTheGlassAndTheFlatDisabledLook)
{
    auto view = viewFromText(*engine, buttons);
    const QImage image = OffscreenSnapshot::grab(std::move(view), scene);
    pictures::keep(image, QStringLiteral("glass-buttons"));

    // Left of the label, halfway down: the flat disabled fill.
    EXPECT_TRUE(pictures::isNear(image.pixel(pixel(50, 80 + 21)), Colors::fromHexOrBlue(GlassInk::disabledFillHex).rgb()));
    // The enabled capsule runs from light at the top to darker at the bottom,
    // inside an indigo border.
    const QRgb top = image.pixel(pixel(50, 20 + 4));
    const QRgb bottom = image.pixel(pixel(50, 20 + 38));
    EXPECT_GT(qGray(top), qGray(bottom) + 20);
    EXPECT_TRUE(pictures::isNear(image.pixel(pixel(130, 20.25)), Colors::fromHexOrBlue(GlassInk::outlineHex).rgb(), 40));
    // The capsule's corners are not part of it.
    EXPECT_TRUE(pictures::isNear(image.pixel(pixel(31, 21)), scene.background.rgb()));
    // The label is drawn in black on the enabled button, dark grey-blue on the other.
    const auto darkest = [&](double y) {
        int gray = 255;
        for (int x = pixel(90, 0).x(); x < pixel(170, 0).x(); ++x)
            gray = std::min(gray, qGray(image.pixel(x, pixel(0, y).y())));
        return gray;
    };
    EXPECT_LT(darkest(20 + 21), 40);
    EXPECT_GT(darkest(80 + 21), 40);
}

TEST_F(GlassButtonTest, ButtonsTakeTheDefaultHeightAndOnlyTheCapsuleTakesThePointer)
{
    const auto root = viewFromText(*engine, buttons);
    auto* button = root->findChild<QQuickItem*>(QStringLiteral("disabled"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->height(), GlassButtonStyle::defaultHeight);
    // A disabled look still takes presses.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->contains(QPointF(1, 1)));
    EXPECT_TRUE(button->contains(QPointF(100, 21)));
    EXPECT_TRUE(button->contains(QPointF(3, 21)));

    auto* face = root->findChild<WozzleFace*>(QStringLiteral("face"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->mood(), MascotEnums::Mood::Dozing);
    EXPECT_EQ(face->look().character(), WozzleCharacter::DreamyCloud);
    EXPECT_EQ(face->width(), 52);
}

} // namespace
} // namespace velkin
