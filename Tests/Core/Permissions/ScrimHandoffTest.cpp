/*
 * Checks how a ScrimHandoff, a list of rectangles and an optional window number, becomes
 * command-line arguments and is read back from them. Writing has one exact form, while reading
 * forgives stray pieces and option order but gives nullopt when a frame or number is unusable.
 * Separate tests cover the exit decision, made from elapsed time and three flags, and the names
 * used by application, helper and signal.
 */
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
    // The second rectangle has a negative x and a fractional y, and both must survive the text
    // form. Frames are written as x,y,width,height, with whole numbers keeping a trailing .0.
    const ScrimHandoff handoff { { QRectF(0, 0, 1920, 1080), QRectF(-1280, 312.5, 1280, 800) }, 71303175 };
    EXPECT_EQ(handoff.arguments(), words("--frames 0.0,0.0,1920.0,1080.0;-1280.0,312.5,1280.0,800.0 --below 71303175"));
    EXPECT_EQ(ScrimHandoff::fromArguments(handoff.arguments()), handoff);

    // Without a window number the --below option is left out altogether, since reading refuses the
    // option when it has no value.
    const ScrimHandoff alone { { QRectF(10, 20, 30, 40) }, std::nullopt };
    EXPECT_EQ(alone.arguments(), words("--frames 10.0,20.0,30.0,40.0"));
    EXPECT_EQ(ScrimHandoff::fromArguments(alone.arguments()), alone);

    // A very small coordinate is written with an exponent, 0.00001 as 1e-05, so the reader has to
    // accept that notation.
    const ScrimHandoff tiny { { QRectF(0.00001, -0.5, 800, 600) }, std::nullopt };
    EXPECT_EQ(tiny.arguments(), words("--frames 1e-05,-0.5,800.0,600.0"));
    EXPECT_EQ(ScrimHandoff::fromArguments(tiny.arguments()), tiny);

    // A rectangle with a negative size is written as the same area.
    const ScrimHandoff flipped { { QRectF(800, 600, -800, -600) }, std::nullopt };
    // The corner moves to 800 - 800 = 0 and 600 - 600 = 0 and the size turns positive. The reader
    // would refuse the frame with its negative size.
    EXPECT_EQ(flipped.arguments(), words("--frames 0.0,0.0,800.0,600.0"));
}

TEST(ScrimHandoffTest, ReadsLeniently)
{
    // Pieces that are not numbers are dropped before the four are counted: 1,x,2,3,4 leaves
    // 1,2,3,4. When an option is repeated the first one counts, so --below 5 wins over --below 6.
    const struct {
        const char* why;
        QStringList arguments;
        QList<QRectF> frames;
        std::optional<quint32> below;
    } cases[] = {
        { "empty parts between frames", words("--frames ;1,2,3,4;;5,6,7,8;"), { QRectF(1, 2, 3, 4), QRectF(5, 6, 7, 8) }, {} },
        { "a word among four numbers", words("--frames 1,x,2,3,4"), { QRectF(1, 2, 3, 4) }, {} },
        { "a doubled comma", words("--frames 1,,2,3,4"), { QRectF(1, 2, 3, 4) }, {} },
        { "whole numbers without a point", words("--frames 0,0,800,600"), { QRectF(0, 0, 800, 600) }, {} },
        { "below with a plus sign", words("--frames 1,2,3,4 --below +7"), { QRectF(1, 2, 3, 4) }, 7 },
        { "below before frames", words("--below 9 --frames 1,2,3,4"), { QRectF(1, 2, 3, 4) }, 9 },
        { "the first of two of each", words("--frames 1,2,3,4 --below 5 --frames 5,6,7,8 --below 6"), { QRectF(1, 2, 3, 4) }, 5 },
    };
    for (const auto& c : cases) {
        const auto handoff = ScrimHandoff::fromArguments(c.arguments);
        // Stops the test on a refusal, because the next lines dereference the optional.
        ASSERT_TRUE(handoff) << c.why;
        EXPECT_EQ(handoff->frames, c.frames) << c.why;
        EXPECT_EQ(handoff->belowWindowNumber, c.below) << c.why;
    }
}

TEST(ScrimHandoffTest, RefusesMalformedCommandLines)
{
    // Dropping pieces must still leave exactly four numbers: 1,,3,4 leaves three. One bad frame
    // refuses the whole command line, not just that frame. The window number must fit quint32, so
    // 4294967296 is one too many.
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
        { "three numbers and an empty piece", words("--frames 1,,3,4") },
        { "three numbers and a word", words("--frames 1,2,three,4") },
        { "one bad frame among good ones", words("--frames 1,2,3,4;1,2,3") },
        { "not a number as the fourth", words("--frames nan,0,10,10") },
        { "infinite as the fourth", words("--frames 0,0,inf,10") },
        { "a sign alone", words("--frames 1,2,3,4 --below +") },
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
    // The time limit is inclusive: 19999 ms is too early, 20 s is enough. Each flag suffices
    // alone, even at zero elapsed time.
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
    // Interface and member joined by a dot give the same text as notificationName(). A D-Bus
    // receiver matching on these fields needs exactly the strings the sender uses.
    const ScrimHandoffSignal signal = ScrimHandoffSignal::onSessionBus();
    EXPECT_EQ(signal.sender, QStringLiteral("org.velkin.app"));
    EXPECT_EQ(signal.path, QStringLiteral("/org/velkin/scrim"));
    EXPECT_EQ(signal.interface, QStringLiteral("org.velkin.scrim"));
    EXPECT_EQ(signal.member, QStringLiteral("handoff"));
}

} // namespace
} // namespace velkin
