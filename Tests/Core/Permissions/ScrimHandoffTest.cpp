#include "Core/Permissions/ScrimHandoff.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

TEST(ScrimHandoffTest, ReadsItsOwnCommandLineBack)
{
    const ScrimHandoff handoff { { QRectF(0, 0, 1920, 1080), QRectF(-1280, 312.5, 1280, 800) }, 71303175 };
    EXPECT_EQ(handoff.arguments(), words("--frames 0,0,1920,1080;-1280,312.5,1280,800 --below 71303175"));
    EXPECT_EQ(ScrimHandoff::fromArguments(handoff.arguments()), handoff);

    const ScrimHandoff alone { { QRectF(10, 20, 30, 40) }, std::nullopt };
    EXPECT_EQ(alone.arguments(), words("--frames 10,20,30,40"));
    EXPECT_EQ(ScrimHandoff::fromArguments(alone.arguments()), alone);
}

TEST(ScrimHandoffTest, ToleratesEmptyPartsBetweenFrames)
{
    const auto handoff = ScrimHandoff::fromArguments(words("--frames ;1,2,3,4;;5,6,7,8;"));
    ASSERT_TRUE(handoff);
    EXPECT_EQ(handoff->frames, (QList<QRectF> { QRectF(1, 2, 3, 4), QRectF(5, 6, 7, 8) }));
}

TEST(ScrimHandoffTest, RefusesMalformedCommandLines)
{
    const struct {
        const char* why;
        QStringList arguments;
    } cases[] = {
        { "nothing", {} },
        { "no frames option", words("--below 5") },
        { "frames without a value", words("--frames") },
        { "no frame at all", words("--frames ;;") },
        { "three numbers", words("--frames 1,2,3") },
        { "five numbers", words("--frames 1,2,3,4,5") },
        { "an empty number", words("--frames 1,,3,4") },
        { "a word", words("--frames 1,2,three,4") },
        { "one bad frame among good ones", words("--frames 1,2,3,4;1,2,3") },
        { "not a number", words("--frames nan,0,10,10") },
        { "infinite", words("--frames 0,0,inf,10") },
        { "an enormous size", words("--frames 0,0,1e9,10") },
        { "a size beyond the largest screens", words("--frames 0,0,16385,10") },
        { "a position beyond X11's", words("--frames 40000,0,10,10") },
        { "a negative size", words("--frames 0,0,-10,10") },
        { "an empty size", words("--frames 0,0,0,10") },
        { "below without a value", words("--frames 1,2,3,4 --below") },
        { "below with a fraction", words("--frames 1,2,3,4 --below 5.5") },
        { "below with a word", words("--frames 1,2,3,4 --below front") },
        { "below with a negative number", words("--frames 1,2,3,4 --below -5") },
        { "below beyond a window id", words("--frames 1,2,3,4 --below 4294967296") },
    };
    for (const auto& [why, arguments] : cases)
        EXPECT_EQ(ScrimHandoff::fromArguments(arguments), std::nullopt) << why;
}

TEST(ScrimHandoffTest, ExitsOnAnyTriggerOrAfterTwentySeconds)
{
    EXPECT_FALSE(ScrimHandoff::shouldExit(19999ms, false, false, false));
    EXPECT_TRUE(ScrimHandoff::shouldExit(20s, false, false, false));
    EXPECT_TRUE(ScrimHandoff::shouldExit(0ms, true, false, false));
    EXPECT_TRUE(ScrimHandoff::shouldExit(0ms, false, true, false));
    EXPECT_TRUE(ScrimHandoff::shouldExit(0ms, false, false, true));
}

TEST(ScrimHandoffTest, NamesTheHelperAndTheSignalAfterTheApplication)
{
    EXPECT_EQ(ScrimHandoff::notificationName(), QStringLiteral("org.velkin.scrim.handoff"));
    EXPECT_EQ(ScrimHandoff::helperBundleID(), QStringLiteral("org.velkin.app.scrim"));
    const ScrimHandoffSignal signal = ScrimHandoffSignal::onSessionBus();
    EXPECT_EQ(signal.sender, QStringLiteral("org.velkin.app"));
    EXPECT_EQ(signal.path, QStringLiteral("/org/velkin/scrim"));
    EXPECT_EQ(signal.interface, QStringLiteral("org.velkin.scrim"));
    EXPECT_EQ(signal.member, QStringLiteral("handoff"));
}

} // namespace
} // namespace velkin
