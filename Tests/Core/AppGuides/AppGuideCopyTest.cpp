#include "Core/AppGuides/AppGuideCopy.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(AppGuideCopy, IntroducesEachGuideOnceWithItsName)
{
    const AppGuide figma{.id = QStringLiteral("figma"), .name = QStringLiteral("Figma")};
    EXPECT_EQ(AppGuideCopy::introLine(figma), QStringLiteral("I know my way around Figma."));

    const auto ids = [](std::initializer_list<const char*> items) {
        QStringList result;
        for (const char* item : items)
            result.append(QString::fromUtf8(item));
        return result;
    };
    EXPECT_EQ(AppGuideCopy::introducing(figma, {}), ids({"figma"}));
    EXPECT_EQ(AppGuideCopy::introducing(figma, ids({"slack", "notion"})), ids({"figma", "slack", "notion"}));
    EXPECT_EQ(AppGuideCopy::introducing(figma, ids({"slack", "figma"})), std::nullopt);
    EXPECT_EQ(AppGuideCopy::introducing(figma, ids({"Figma"})), ids({"figma", "Figma"}));
}

} // namespace
} // namespace velkin
