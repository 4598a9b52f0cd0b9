#include "Core/Coordinates/DisplayIdentifier.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(DisplayIdentifierTest, EachNameKeepsItsOwnNumber)
{
    // FNV-1a of "HDMI-1"; other modules and later runs must get the same.
    EXPECT_EQ(DisplayIdentifier::fromName(u"HDMI-1"), 0x1D804BC5u);
    EXPECT_NE(DisplayIdentifier::fromName(u"HDMI-1"), DisplayIdentifier::fromName(u"HDMI-2"));
    EXPECT_NE(DisplayIdentifier::fromName(u""), 0u);
}

} // namespace
} // namespace velkin
