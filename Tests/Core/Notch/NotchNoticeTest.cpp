#include "Core/Notch/NotchNotice.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

TEST(NotchNoticeTest, TheMicrophoneNoticesNameTheDevicesAsGiven)
{
    EXPECT_EQ(NotchNotice::micSwitched(u"USB Mic"_s, u"MacBook Microphone"_s),
        (NotchNotice { NotchNotice::Kind::MicSwitched, u"Switched to MacBook Microphone"_s,
            u"USB Mic stopped sending sound."_s, std::nullopt, 6 }));
    EXPECT_EQ(NotchNotice::micSwitched({}, {}).title, u"Switched to "_s);
    EXPECT_EQ(NotchNotice::noMicrophone(u"USB Mic"_s),
        (NotchNotice { NotchNotice::Kind::NoMicrophone, u"Your mic isn't working"_s,
            u"USB Mic stopped sending sound."_s, u"Choose a mic"_s, 10 }));
    EXPECT_EQ(NotchNotice::muted().button, u"Unmute"_s);
}

TEST(NotchNoticeTest, TheGlyphShowsWhatStopped)
{
    EXPECT_EQ(NotchNotice::muted().symbol(), u"speaker.slash.fill"_s);
    EXPECT_EQ(NotchNotice::micSwitched({}, {}).symbol(), u"mic.fill"_s);
    EXPECT_EQ(NotchNotice::noMicrophone({}).symbol(), u"mic.fill"_s);
}

} // namespace
} // namespace velkin
