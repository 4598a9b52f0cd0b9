/*
 * Checks the tour's wording, the flashing of its hint and the placing of its windows. The copy
 * functions pick a text from a name, the missing permissions or a step; the timing and layout
 * functions work from plain numbers, so exact results can be compared without opening a window.
 */
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourLayout.h"
#include "Core/Tour/TourTiming.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(TourCopyTest, TheTalkChipTakesTheFirstNameOnly)
{
    const std::pair<QString, QString> cases[] = {
        { QString(), QStringLiteral("\u201CHi there\u201D") },
        { QStringLiteral("   "), QStringLiteral("\u201CHi there\u201D") },
        { QStringLiteral("  Vuv   Quill  "), QStringLiteral("\u201CMy name is Vuv\u201D") },
        { QStringLiteral("Vuv\tQuill"), QStringLiteral("\u201CMy name is Vuv\u201D") },
        { QStringLiteral("\nVuv\nQuill"), QStringLiteral("\u201CMy name is Vuv\u201D") },
    };
    for (const auto& [name, chip] : cases)
        EXPECT_EQ(TourCopy::talkChip(name), chip) << name.toStdString();
}

TEST(TourCopyTest, BlockedNamesTheMicrophoneOnlyWhenItIsMissing)
{
    // The microphone decides the text even when another permission is missing too; an empty list
    // gets the general text.
    const QString microphone = TourCopy::blocked({ PermissionKind::Accessibility, PermissionKind::Microphone });
    EXPECT_TRUE(microphone.startsWith(QStringLiteral("i can't hear you yet."))) << microphone.toStdString();
    const QString general = QStringLiteral(
        "i can't do that yet. allow Velkin in Settings \u203A Accessibility ( \u2022_\u2022)");
    EXPECT_EQ(TourCopy::blocked({ PermissionKind::ScreenRecording }), general);
    EXPECT_EQ(TourCopy::blocked({}), general);
}

TEST(TourCopyTest, OnlyTheVoiceDemosAddAnInstruction)
{
    for (const TourStep step : TourSteps::all()) {
        const bool isDemo = step == TourStep::Talk || step == TourStep::Draw || step == TourStep::Circle;
        EXPECT_EQ(TourCopy::turnNote(step).has_value(), isDemo) << TourSteps::index(step);
        EXPECT_FALSE(TourCopy::title(step).isEmpty());
        EXPECT_FALSE(TourCopy::body(step).isEmpty());
    }
    EXPECT_TRUE(TourCopy::drawNote().contains(QStringLiteral("[DRAW:circle:\u2026]")));
}

TEST(TourTimingTest, TheHintFlashesTwicePerPeriod)
{
    // The pattern repeats every 2.6 s, so 2.95 falls 0.35 into its period and is lit. Times before
    // the start and NaN are dark.
    const std::pair<double, bool> cases[] = {
        { 0, false }, { 0.3, true }, { 0.35, true }, { 0.4, false }, { 0.7, true }, { 0.75, false }, { 2.95, true },
        { -0.1, false }, { std::nan(""), false },
    };
    for (const auto& [seconds, lit] : cases)
        EXPECT_EQ(TourTiming::hintLit(seconds), lit) << seconds;
}

TEST(TourLayoutTest, TheCardSitsBelowTheMiddleAndThePanelHangsFromTheTop)
{
    const QRectF screen(0, 0, 1440, 900);
    const QRectF card = TourLayout::cardFrame(screen, TourLayout::cardSizeFor(TourStep::Talk));
    // The card is centred across, (1440 - 500) / 2 = 470, but stands 14 below the centred height
    // of (900 - 571) / 2 = 164.5.
    EXPECT_EQ(card, QRectF(470, 178.5, 500, 571));
    EXPECT_EQ(TourLayout::parkPoint(card), QPointF(934, 276.5));
    EXPECT_EQ(TourLayout::showMeWindowFrame(screen), QRectF(480, 0, 480, 142));
    EXPECT_EQ(TourLayout::cardSizeFor(TourStep::Interview), QSizeF(760, 595));

    // A second screen to the right, lower down.
    const QRectF right(1440, 100, 1920, 1080);
    // The screen's own origin has to be added: 1440 + 710 = 2150 across and 100 + 254.5 + 14 =
    // 368.5 down.
    EXPECT_EQ(TourLayout::cardFrame(right, TourLayout::cardSize), QRectF(2150, 368.5, 500, 571));
    EXPECT_EQ(TourLayout::showMeWindowFrame(right), QRectF(2160, 100, 480, 142));
}

} // namespace
} // namespace velkin
