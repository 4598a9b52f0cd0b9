/*
 * Checks where the mascot's glow, head and paws are placed, for the agent characters and for the
 * home companion. Positions scale with the width passed in, and a part that is not wanted is an
 * empty optional rather than an empty rectangle. The agent's parts are placed as one stack, so
 * leaving layers out can move those that remain, while the companion's glow and head stay put
 * without paws.
 */
#include "Core/HomeLayout/MascotLayout.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Layers = WozzleMascotLayers;

// An absent part becomes -1, which the table below also uses to say that a part must be missing.
double centreY(const std::optional<QRectF>& box)
{
    return box ? box->center().y() : -1;
}

// The frame is 0.74 widths high, 148 for 200. Paws alone are centred on its middle at 0.37 and
// then raised by 0.06, which puts them at 0.31; with all layers they follow the taller stack
// instead.
TEST(MascotLayoutTest, AgentMascotPartsStackOnACommonBottomEdge)
{
    // Centres from the frame's top, in widths, with no paw drop.
    const struct {
        const char* name;
        WozzleCharacter character;
        Layers layers;
        double glow;
        double head;
        double drawnHead;
        double paws;
    } cases[] = {
        { "puff pal", WozzleCharacter::PuffPal, Layers::All, 0.40, 0.37, 0.27, 0.645 },
        { "cloud", WozzleCharacter::DreamyCloud, Layers::All, 0.37, 0.457, 0.3375, 0.615 },
        { "puff pal head only", WozzleCharacter::PuffPal, Layers::Head, 0.40, 0.37, 0.27, -1 },
        { "paws only", WozzleCharacter::DreamyCloud, Layers::Paws, -1, -1, -1, 0.31 },
    };
    const double w = 200;
    for (const auto& c : cases) {
        const MascotParts parts = MascotLayout::wozzle(w, c.character, c.layers, 0);
        EXPECT_EQ(parts.frame, QRectF(0, 0, 200, 148)) << c.name;
        EXPECT_NEAR(centreY(parts.glow), c.glow < 0 ? -1 : c.glow * w, 1e-9) << c.name;
        EXPECT_NEAR(centreY(parts.head), c.head < 0 ? -1 : c.head * w, 1e-9) << c.name;
        if (parts.head) {
            // The head's box is not where the face appears: drawing lifts it by a share of the
            // width and lowers it by an amount that depends on the character. For puff pal the net
            // move is up by 0.37 - 0.27 = 0.1 widths.
            const double drawn = parts.head->center().y() - MascotLayout::wozzleHeadLift * w
                + MascotLayout::characterHeadDrop(c.character, MascotLayout::wozzleHeadScale * w);
            EXPECT_NEAR(drawn, c.drawnHead * w, 1e-9) << c.name;
        }
        EXPECT_NEAR(centreY(parts.leftPaw), c.paws < 0 ? -1 : c.paws * w, 1e-9) << c.name;
        EXPECT_EQ(centreY(parts.leftPaw), centreY(parts.rightPaw)) << c.name;
    }
}

TEST(MascotLayoutTest, AgentPawsSitApartAndDropOntoTheStackBottom)
{
    // A drop of 0.06 cancels the paws' raise: their centre moves from 64.5 to 70.5, so they end at
    // 70.5 + 5.5 = 76, level with the glow's 40 + 36.
    const MascotParts parts = MascotLayout::wozzle(100, WozzleCharacter::PuffPal, Layers::All, 0.06);
    ASSERT_TRUE(parts.leftPaw && parts.rightPaw && parts.glow);
    EXPECT_EQ(parts.leftPaw->size(), QSizeF(17, 11));
    EXPECT_DOUBLE_EQ(parts.leftPaw->center().x(), 50 - 21.5);
    EXPECT_DOUBLE_EQ(parts.rightPaw->center().x(), 50 + 21.5);
    EXPECT_DOUBLE_EQ(parts.leftPaw->bottom(), parts.glow->bottom());
    EXPECT_EQ(parts.glow->size(), QSizeF(110, 72));
    EXPECT_EQ(parts.head->size(), QSizeF(78, 78));
}

TEST(MascotLayoutTest, CompanionOfWidthHundred)
{
    const MascotParts parts = MascotLayout::home(100, true);
    EXPECT_EQ(parts.frame, QRectF(0, 0, 100, 74));
    // The glow is wider than the frame and overhangs it by 5 on each side; the paws end at 77,
    // below the frame's 74.
    EXPECT_EQ(parts.glow, QRectF(-5, 1, 110, 72));
    EXPECT_EQ(parts.head, QRectF(0, 3, 100, 70));
    EXPECT_EQ(parts.leftPaw, QRectF(20, 66, 17, 11));
    EXPECT_EQ(parts.rightPaw, QRectF(63, 66, 17, 11));

    // Without paws the glow and head stay where they were.
    const MascotParts pawless = MascotLayout::home(100, false);
    EXPECT_EQ(pawless.glow, parts.glow);
    EXPECT_EQ(pawless.head, parts.head);
    EXPECT_EQ(pawless.leftPaw, std::nullopt);
}

} // namespace
} // namespace velkin
