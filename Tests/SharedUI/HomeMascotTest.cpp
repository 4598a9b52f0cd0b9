#include "SharedUI/HomeMascot.h"

#include "PictureChecks.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Style = MascotEnums::Style;
using namespace Qt::StringLiterals;

constexpr double mascotWidth = 120;
const QPointF mascotOrigin(60, 50);
const SnapshotScene scene { QSize(240, 200), 2, QColor(0x20, 0x28, 0x30) };

struct CompanionCase {
    Style style = Style::DreamyCloud;
    QString colorHex = u"#3380FF"_s;
    bool eyesClosed = false;
    bool showsPaws = true;
};

QImage picture(const CompanionCase& c)
{
    ensureQuickApplication();
    auto item = std::make_unique<HomeMascot>();
    item->setPosition(mascotOrigin);
    item->setWidth(mascotWidth);
    item->setStyle(c.style);
    item->setColorHex(c.colorHex);
    item->setEyesClosed(c.eyesClosed);
    item->setShowsPaws(c.showsPaws);
    return OffscreenSnapshot::grab(std::move(item), scene);
}

int pixelY(double sceneY)
{
    return int(sceneY * scene.devicePixelRatio);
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
        const QImage image = picture(c.companion);
        pictures::keep(image, QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), QSize(480, 400)) << c.name;
        EXPECT_FALSE(pictures::drawnBounds(image, scene.background.rgb()).isEmpty()) << c.name;
        EXPECT_LT(pictures::asymmetry(image), 0.001) << c.name;
    }
}

TEST(HomeMascotTest, PuffPalsWearBunsOnOneSide)
{
    const QImage open = picture({ Style::PuffPals, u"#9B7BE0"_s });
    const QImage shut = picture({ Style::PuffPals, u"#9B7BE0"_s, true });
    pictures::keep(open, QStringLiteral("companion-puffpals"));
    pictures::keep(shut, QStringLiteral("companion-puffpals-shut"));
    // The third bun sits low on the right only.
    EXPECT_GT(pictures::asymmetry(open), 0.005);
    EXPECT_GT(pictures::differingShare(open, shut), 0.002);
}

TEST(HomeMascotTest, UnreadableColourDrawsTheDefaultBlue)
{
    EXPECT_EQ(picture({ Style::DreamyCloud, u"not a colour"_s }), picture({ Style::DreamyCloud, u"#3380FF"_s }));
    EXPECT_EQ(picture({ Style::PuffPals, QString() }), picture({ Style::PuffPals, u"3380ff"_s }));
}

TEST(HomeMascotTest, HidingThePawsMovesNothingElse)
{
    const QImage withPaws = picture({});
    const QImage without = picture({ Style::DreamyCloud, u"#3380FF"_s, false, false });
    // The paws' tops lie 0.66 of the width below the frame's top.
    const QRect abovePaws(0, 0, withPaws.width(), pixelY(mascotOrigin.y() + 0.66 * mascotWidth) - 2);
    EXPECT_EQ(withPaws.copy(abovePaws), without.copy(abovePaws));
    EXPECT_NE(withPaws, without);
}

TEST(HomeMascotTest, ShutCloudEyesAreFlatDashes)
{
    // The open eyes rise as tall as their 0.0765-wide box; shut ones are a dash.
    const QImage open = picture({});
    const QImage shut = picture({ Style::DreamyCloud, u"#3380FF"_s, true });
    const double eyeRow = mascotOrigin.y() + 0.40 * mascotWidth;
    const QRect eyeBand(0, pixelY(eyeRow - 0.06 * mascotWidth), open.width(), pixelY(0.12 * mascotWidth));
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
