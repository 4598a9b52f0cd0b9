/*
 * Draws a HomeMascot off screen in chosen styles, colours, eye states and paw states, then checks
 * the pixels. The tests get their pictures from companionPicture, which puts a fresh item at one
 * fixed place and width in one fixed scene, so any two pictures can be compared pixel by pixel.
 * Expected positions are given as shares of the item's width, and companionPixelY turns them into
 * image rows.
 */
#include "SharedUI/HomeMascot.h"

#include "PictureChecks.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Style = MascotEnums::Style;
using namespace Qt::StringLiterals;

// The item spans x 60 to 180 in a scene 240 wide, so its middle is the scene's middle. The
// symmetry check mirrors the whole image and would count an off-centre item as lopsided.
constexpr double companionWidth = 120;
const QPointF companionOrigin(60, 50);
const SnapshotScene companionScene { QSize(240, 200), 2, QColor(0x20, 0x28, 0x30) };

// The tests fill this by position, so the order of the fields matters.
struct CompanionCase {
    Style style = Style::DreamyCloud;
    QString colorHex = u"#3380FF"_s;
    bool eyesClosed = false;
    bool showsPaws = true;
};

QImage companionPicture(const CompanionCase& c)
{
    ensureQuickApplication();
    auto item = std::make_unique<HomeMascot>();
    item->setPosition(companionOrigin);
    item->setWidth(companionWidth);
    item->setStyle(c.style);
    item->setColorHex(c.colorHex);
    item->setEyesClosed(c.eyesClosed);
    item->setShowsPaws(c.showsPaws);
    return OffscreenSnapshot::grab(std::move(item), companionScene);
}

// Cuts toward zero: 129.2 points at two pixels a point is 258.4, which gives row 258.
int companionPixelY(double sceneY)
{
    return int(sceneY * companionScene.devicePixelRatio);
}

TEST(HomeMascotTest, TheCloudIsSymmetricInEveryColourAndEyeState)
{
    const struct {
        const char* name;
        CompanionCase companion;
    } cases[] = {
        { "companion-cloud", {} },
        { "companion-cloud-pink-shut", { Style::DreamyCloud, u"#F28DB2"_s, true } },
        { "companion-cloud-no-paws", { Style::DreamyCloud, u"#6CC070"_s, false, false } },
    };
    for (const auto& c : cases) {
        const QImage image = companionPicture(c.companion);
        pictures::keep(image, QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), QSize(480, 400)) << c.name;
        // A blank picture is perfectly symmetric, so the next check alone would pass with nothing
        // drawn.
        EXPECT_FALSE(pictures::drawnBounds(image, companionScene.background.rgb()).isEmpty()) << c.name;
        // Of 480 × 400 pixels, fewer than 192 may differ from their mirror image.
        EXPECT_LT(pictures::asymmetry(image), 0.001) << c.name;
    }
}

TEST(HomeMascotTest, PuffPalsWearBunsOnOneSide)
{
    const QImage open = companionPicture({ Style::PuffPals, u"#9B7BE0"_s });
    const QImage shut = companionPicture({ Style::PuffPals, u"#9B7BE0"_s, true });
    pictures::keep(open, QStringLiteral("companion-puffpals"));
    pictures::keep(shut, QStringLiteral("companion-puffpals-shut"));
    // The third bun sits low on the right only.
    EXPECT_GT(pictures::asymmetry(open), 0.005);
    EXPECT_GT(pictures::differingShare(open, shut), 0.002);
}

TEST(HomeMascotTest, UnreadableColourDrawsTheDefaultBlue)
{
    EXPECT_EQ(companionPicture({ Style::DreamyCloud, u"not a colour"_s }), companionPicture({ Style::DreamyCloud, u"#3380FF"_s }));
    EXPECT_EQ(companionPicture({ Style::PuffPals, QString() }), companionPicture({ Style::PuffPals, u"3380ff"_s }));
}

TEST(HomeMascotTest, HidingThePawsMovesNothingElse)
{
    const QImage withPaws = companionPicture({});
    const QImage without = companionPicture({ Style::DreamyCloud, u"#3380FF"_s, false, false });
    // The paws' tops lie 0.66 of the width below the frame's top.
    const QRect abovePaws(0, 0, withPaws.width(), companionPixelY(companionOrigin.y() + 0.66 * companionWidth) - 2);
    // The strip is 256 rows high: (50 + 0.66 × 120) × 2 cuts to 258, less two rows of margin above
    // the paws.
    EXPECT_EQ(withPaws.copy(abovePaws), without.copy(abovePaws));
    EXPECT_NE(withPaws, without);
}

TEST(HomeMascotTest, ShutCloudEyesAreFlatDashes)
{
    // The open eyes rise as tall as their 0.0765-wide box; shut ones are a dash.
    const QImage open = companionPicture({});
    const QImage shut = companionPicture({ Style::DreamyCloud, u"#3380FF"_s, true });
    const double eyeRow = companionOrigin.y() + 0.40 * companionWidth;
    // The eye row is 50 + 48 = 98 points, so the band starts at 90.8 points, row 181, and its 28
    // rows end at 208.
    const QRect eyeBand(0, companionPixelY(eyeRow - 0.06 * companionWidth), open.width(), companionPixelY(0.12 * companionWidth));
    // Counts the rows of the band that hold at least one nearly white pixel; the break keeps a row
    // from counting twice.
    const auto whiteRows = [&](const QImage& image) {
        int rows = 0;
        for (int y = eyeBand.top(); y <= eyeBand.bottom(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (pictures::isNear(image.pixel(x, y), qRgb(255, 255, 255), 20)) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    EXPECT_GT(whiteRows(open), whiteRows(shut) + 8);
}

} // namespace
} // namespace velkin
