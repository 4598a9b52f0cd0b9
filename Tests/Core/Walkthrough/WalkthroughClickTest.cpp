#include "Core/Walkthrough/WalkthroughClick.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

DisplayCapture display(quint32 id, QRectF frame)
{
    return DisplayCapture { id, {}, false, QSizeF(frame.width() * 2, frame.height() * 2), frame };
}

} // namespace

TEST(WalkthroughClickTest, TheFirstDisplayHoldingThePointNumbersTheScreen)
{
    const QList<DisplayCapture> captures { display(1, QRectF(0, 0, 1000, 800)), display(2, QRectF(1000, 0, 500, 400)) };
    const struct {
        QPointF global;
        std::optional<WalkthroughClick> placed;
    } cases[] = {
        // Screenshot y runs down from the top, global y up from the bottom.
        { QPointF(100, 700), WalkthroughClick { QPointF(200, 200), 1 } },
        // The smaller edges are inside, the larger ones outside.
        { QPointF(1000, 0), WalkthroughClick { QPointF(0, 800), 2 } },
        { QPointF(1500, 10), std::nullopt },
        { QPointF(-1, 10), std::nullopt },
    };
    for (const auto& example : cases)
        EXPECT_EQ(WalkthroughClick::place(example.global, captures), example.placed) << example.global.x() << "," << example.global.y();
}
