#include "Core/AlwaysOn/AlwaysOnRules.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using AlwaysOnRules::fourCC;

TEST(AlwaysOnRulesTest, FourCharacterCodesFoldTheirBytesBigEndFirst)
{
    EXPECT_EQ(fourCC(u"bltn"), 0x626C746Eu);
    // The trailing space counts.
    EXPECT_EQ(fourCC(u"usb "), 0x75736220u);
    EXPECT_EQ(fourCC(u"ab"), 0x6162u);
    EXPECT_EQ(fourCC(u"hdpnX"), fourCC(u"hdpn"));
    EXPECT_EQ(fourCC(u""), 0u);
}

TEST(AlwaysOnRulesTest, OnlyHeadphonesAndPersonalDevicesArePrivate)
{
    const struct {
        const char16_t* transport;
        std::optional<const char16_t*> dataSource;
        bool isPrivate;
    } cases[] = {
        { u"bltn", u"hdpn", true },
        { u"bltn", u"ispk", false },
        { u"bltn", std::nullopt, false },
        { u"blue", std::nullopt, true },
        { u"blea", u"ispk", true },
        { u"usb ", std::nullopt, true },
        { u"usb", std::nullopt, false },
        { u"hdmi", u"hdpn", false },
        { u"airp", std::nullopt, false },
        { u"virt", std::nullopt, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.transport).toStdString());
        const std::optional<quint32> source
            = c.dataSource ? std::optional(fourCC(*c.dataSource)) : std::nullopt;
        EXPECT_EQ(AlwaysOnRules::isPrivate(fourCC(c.transport), source), c.isPrivate);
        EXPECT_EQ(AlwaysOnRules::isPrivate(OutputRouteReading { fourCC(c.transport), source }), c.isPrivate);
    }
    EXPECT_FALSE(AlwaysOnRules::isPrivate(std::nullopt));
}

} // namespace
} // namespace velkin
