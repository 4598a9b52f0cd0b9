/*
 * Renders a mascot offscreen and judges it by its pixels. Each test describes a case, which is
 * turned into a configured item and grabbed against a fixed scene; the image is then measured for
 * its drawn bounds or symmetry, or compared with a second picture that differs in layer, mood,
 * time or paw drop. Geometry is written in scene points and doubled to reach image pixels.
 */
#include "SharedUI/WozzleMascot.h"

#include "Core/Support/ReferenceDate.h"
#include "PictureChecks.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Layers = MascotEnums::Layers;
using Mood = MascotEnums::Mood;

// A 140-point mascot centred across the scene.
constexpr double mascotWidth = 140;
// Horizontally (280 - 140) / 2 = 70 points, which leaves equal room on both sides.
const QPointF mascotOrigin(70, 60);
const SnapshotScene mascotScene { QSize(280, 240), 2, QColor(0x20, 0x28, 0x30) };

// Cases are filled by position, so the order of the fields matters; a look alone means all layers,
// idle, at time zero with the paws undropped.
struct MascotCase {
    WozzleLook look;
    Layers layers = Layers::All;
    Mood mood = Mood::Idle;
    double now = 0;
    double pawDrop = 0;
};

std::unique_ptr<WozzleMascot> mascot(const MascotCase& c)
{
    // Comes before the item is made, so that the application exists by then.
    ensureQuickApplication();
    auto item = std::make_unique<WozzleMascot>();
    item->setPosition(mascotOrigin);
    item->setWidth(mascotWidth);
    item->setLook(c.look);
    item->setLayers(c.layers);
    item->setMood(c.mood);
    item->setNow(*ReferenceDate::date(c.now));
    item->setPawDrop(c.pawDrop);
    return item;
}

QImage picture(const MascotCase& c)
{
    return OffscreenSnapshot::grab(mascot(c), mascotScene);
}

// Cuts off the fraction: 142.6 points become 285.2 and so row 285.
int pixelY(double sceneY)
{
    return int(sceneY * mascotScene.devicePixelRatio);
}

const WozzleLook puffPal(2, WozzleHairStyle::Buns, 0, WozzleCharacter::PuffPal);
const WozzleLook cloud(7, WozzleHairStyle::Bob, 0, WozzleCharacter::DreamyCloud);

TEST(WozzleMascotTest, FrameFollowsTheWidth)
{
    const auto item = mascot({ puffPal });
    // The height is never set by the helper; it must come from the width, here 0.74 × 140 = 103.6.
    EXPECT_DOUBLE_EQ(item->height(), 0.74 * mascotWidth);
}

TEST(WozzleMascotTest, DrawsHeadGlowAndPaws)
{
    const struct {
        const char* name;
        MascotCase mascot;
    } cases[] = {
        { "mascot-puffpal-idle", { puffPal } },
        { "mascot-puffpal-thinking", { puffPal, Layers::All, Mood::Thinking, 0.6 } },
        { "mascot-cloud-listening", { cloud, Layers::All, Mood::Listening, 0.4 } },
        { "mascot-cloud-head", { cloud, Layers::Head } },
    };
    for (const auto& c : cases) {
        const QImage image = picture(c.mascot);
        pictures::keep(image, QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), QSize(560, 480)) << c.name;
        // In pixels the frame's left side is at 70 × 2 = 140, so the glow must start somewhere
        // from 1 to 139.
        const QRect drawn = pictures::drawnBounds(image, mascotScene.background.rgb());
        // The glow reaches beyond the frame's sides; nothing reaches the scene's edge.
        EXPECT_LT(drawn.left(), int(mascotOrigin.x() * 2)) << c.name;
        EXPECT_GT(drawn.left(), 0) << c.name;
        EXPECT_GT(drawn.top(), 0) << c.name;
    }
}

TEST(WozzleMascotTest, PawsAloneSitLowSymmetricAndStill)
{
    const QImage paws = picture({ cloud, Layers::Paws, Mood::Thinking, 0.6 });
    pictures::keep(paws, QStringLiteral("mascot-paws"));
    EXPECT_LT(pictures::asymmetry(paws), 0.001);
    // Two 0.17 × 0.11 ellipses centred 0.31 of the width below the frame's top.
    const QRect drawn = pictures::drawnBounds(paws, mascotScene.background.rgb());
    EXPECT_NEAR(drawn.center().y(), pixelY(mascotOrigin.y() + 0.31 * mascotWidth), 2);
    EXPECT_NEAR(drawn.height(), 0.11 * mascotWidth * 2, 4);
    // From the outer edge of one paw to that of the other: 0.60 × 140 × 2 = 168 pixels.
    EXPECT_NEAR(drawn.width(), 0.60 * mascotWidth * 2, 4);
    // The second picture is idle at time zero, so equality shows that neither mood nor clock moves
    // the paws.
    EXPECT_EQ(paws, picture({ cloud, Layers::Paws }));
}

TEST(WozzleMascotTest, HeadLayerLeavesThePawsOut)
{
    const QImage all = picture({ puffPal });
    const QImage head = picture({ puffPal, Layers::Head });
    // The same above the paws; different where the paws are.
    const double pawTop = mascotOrigin.y() + (0.645 - 0.055) * mascotWidth;
    // The band starts at row 285 and the compared area ends two rows sooner, at 283 rows, as a
    // margin for soft edges.
    const QRect abovePaws(0, 0, all.width(), pixelY(pawTop) - 2);
    const QRect pawBand(0, pixelY(pawTop), all.width(), int(0.11 * mascotWidth * 2));
    EXPECT_EQ(all.copy(abovePaws), head.copy(abovePaws));
    EXPECT_GT(pictures::differingShare(all.copy(pawBand), head.copy(pawBand)), 0.05);
}

TEST(WozzleMascotTest, PawDropMovesOnlyThePaws)
{
    const QImage raised = picture({ puffPal });
    const QImage dropped = picture({ puffPal, Layers::All, Mood::Idle, 0, 0.06 });
    const double pawTop = mascotOrigin.y() + (0.645 - 0.055) * mascotWidth;
    const QRect abovePaws(0, 0, raised.width(), pixelY(pawTop) - 2);
    // Equal pixels here together with unequal whole pictures place the change below the compared
    // rows.
    EXPECT_EQ(raised.copy(abovePaws), dropped.copy(abovePaws));
    EXPECT_NE(raised, dropped);
}

} // namespace
} // namespace velkin
