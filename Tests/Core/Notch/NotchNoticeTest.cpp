#include "Core/Notch/NotchNotice.h"

#include <gtest/gtest.h>

#include <cerrno>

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

// Nothing to record from is no fault of a device: the card says what the
// desktop lacks, that typing still works, and offers the mic setting only
// where picking one can help.
TEST(NotchNoticeTest, NoInputSaysWhatIsMissingAndThatTypingWorks)
{
    EXPECT_EQ(NotchNotice::noInput(true),
        (NotchNotice { NotchNotice::Kind::NoMicrophone, u"I can't hear you"_s,
            u"The sound server has no mic. You can still type to me."_s, u"Choose a mic"_s, 10 }));
    EXPECT_EQ(NotchNotice::noInput(false),
        (NotchNotice { NotchNotice::Kind::NoMicrophone, u"I can't hear you"_s,
            u"No sound server is running. You can still type to me."_s, std::nullopt, 10 }));
}

TEST(NotchNoticeTest, TheGlyphShowsWhatStopped)
{
    EXPECT_EQ(NotchNotice::muted().symbol(), u"speaker.slash.fill"_s);
    EXPECT_EQ(NotchNotice::micSwitched({}, {}).symbol(), u"mic.fill"_s);
    EXPECT_EQ(NotchNotice::noMicrophone({}).symbol(), u"mic.fill"_s);
    EXPECT_EQ(NotchNotice::saveFailed({}).symbol(), u"doc"_s);
    EXPECT_EQ(NotchNotice::keysInX11WindowsOnly().symbol(), u"keyboard"_s);
}

// A failed save names what was not saved and why, in the user's words: the
// path and the system's own error text stay in the log.
TEST(NotchNoticeTest, AFailedSaveSaysWhatWasNotSavedAndWhy)
{
    const QString path = u"/home/ada/.local/share/Velkin/chats.json"_s;
    EXPECT_EQ(NotchNotice::saveFailed({ SavedData::Chats, path, ENOSPC }),
        (NotchNotice { NotchNotice::Kind::SaveFailed, u"Saving failed"_s,
            u"Velkin couldn't save your chats: the disk is full."_s, std::nullopt, 10 }));
    const struct {
        SaveFailure failure;
        QString body;
    } cases[] {
        { { SavedData::Settings, path, EDQUOT }, u"Velkin couldn't save your settings: the disk is full."_s },
        { { SavedData::Memory, path, EROFS }, u"Velkin couldn't save your memory: the disk is read-only."_s },
        { { SavedData::Routines, path, EACCES }, u"Velkin couldn't save your routines: its folder can't be written to."_s },
        { { SavedData::Connectors, path, EISDIR }, u"Velkin couldn't save your connectors: a folder is in the way."_s },
        { { SavedData::Suggestions, path, ENOENT }, u"Velkin couldn't save your suggestions: its folder isn't there."_s },
        { { SavedData::Chats, path, EIO }, u"Velkin couldn't save your chats: the disk reported an error."_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotchNotice::saveFailed(c.failure).body, c.body);
}

} // namespace
} // namespace velkin
