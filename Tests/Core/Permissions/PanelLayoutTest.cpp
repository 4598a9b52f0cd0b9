#include "Core/Permissions/PanelLayout.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

TEST(PanelLayoutTest, HangsThePanelAndItsWindowFromTheTopCentreOfTheScreen)
{
    struct Case {
        QRectF screen;
        QRectF window;
        QRectF panel;
    };
    const Case cases[] = {
        { QRectF(0, 0, 1512, 982), QRectF(536, 772, 440, 210), QRectF(546, 780, 420, 202) },
        // A screen to the left of the primary one and lower down.
        { QRectF(-1280, -200, 1280, 800), QRectF(-860, 390, 440, 210), QRectF(-850, 398, 420, 202) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelLayout::windowFrame(c.screen), c.window);
        EXPECT_EQ(PanelLayout::panelFrame(c.screen), c.panel);
    }
}

} // namespace
} // namespace velkin
