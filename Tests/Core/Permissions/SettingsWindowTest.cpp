/*
 * Checks how a permission prompt is judged and where things go around the settings window. An
 * AlertWatch starts with the application in front at the request, then takes later observations in
 * order and gives an outcome once one is clear. Separately, a window is picked from candidates and
 * placed by a panel, and a tile and its moving hand are laid out.
 */
#include "Core/Permissions/AlertWatch.h"
#include "Core/Permissions/SettingsWindow.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using Outcome = AlertWatch::Outcome;

TEST(AlertWatchTest, JudgesThePromptFromTheFrontApplication)
{
    const QDateTime requested(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    const QString settings = AlertWatch::settingsBundleID();
    const std::optional<QString> none;
    // A change away from the application in front at the request counts as the prompt, even a
    // change to nothing; coming back counts as dismissed. No change gives NoAlert at 1.0 second,
    // while a prompt that stays up has no verdict even after 5. Starting in the settings is no
    // change, so it does not count as opening them.
    const struct {
        const char* why;
        std::optional<QString> atRequest;
        // Front application and seconds since the request, tick by tick.
        QList<std::pair<std::optional<QString>, double>> ticks;
        std::optional<Outcome> verdict;
    } cases[] = {
        { "nothing changed yet", u"editor"_s, { { u"editor"_s, 0.75 } }, std::nullopt },
        { "no prompt within a second", u"editor"_s, { { u"editor"_s, 0.75 }, { u"editor"_s, 1.0 } }, Outcome::NoAlert },
        { "prompt, then dismissed", u"editor"_s, { { u"prompt"_s, 0.25 }, { u"editor"_s, 0.5 } }, Outcome::Dismissed },
        { "prompt stays up", u"editor"_s, { { u"prompt"_s, 0.25 }, { u"prompt"_s, 5 } }, std::nullopt },
        { "prompt, then the settings", u"editor"_s, { { u"prompt"_s, 0.25 }, { settings, 0.5 } }, Outcome::SettingsOpened },
        { "the settings at once", u"editor"_s, { { settings, 0.25 } }, Outcome::SettingsOpened },
        { "nothing in front, then the settings", none, { { settings, 0.25 } }, Outcome::SettingsOpened },
        { "nothing in front throughout", none, { { none, 1.5 } }, Outcome::NoAlert },
        { "a prompt with no name, then gone", u"editor"_s, { { none, 0.25 }, { u"editor"_s, 0.5 } }, Outcome::Dismissed },
        { "asked from the settings", settings, { { settings, 0.5 } }, std::nullopt },
    };
    for (const auto& testCase : cases) {
        AlertWatch watch = AlertWatch::started(testCase.atRequest, requested);
        std::optional<Outcome> verdict;
        // The watch keeps state between ticks, so they must run in order; the verdict compared
        // below is the last one.
        for (const auto& [front, seconds] : testCase.ticks)
            verdict = watch.observe(front, requested.addMSecs(qint64(seconds * 1000)));
        EXPECT_EQ(verdict, testCase.verdict) << testCase.why;
    }
}

TEST(SettingsWindowTest, PicksTheLargestNormalWindowOverTwoHundredPoints)
{
    using C = SettingsWindow::Candidate;
    EXPECT_EQ(SettingsWindow::pick({}), std::nullopt);
    // The size limit is strict, so a width of 200 fails despite the height of 900. The second
    // candidate is large enough but has 3 where a normal window has 0.
    EXPECT_EQ(SettingsWindow::pick({ C { 1, 0, QRectF(0, 0, 200, 900) }, C { 2, 3, QRectF(0, 0, 900, 900) } }),
        std::nullopt);
    // Windows 2 and 3 both cover 120000 square points; the one listed first is picked.
    EXPECT_EQ(SettingsWindow::pick({ C { 1, 0, QRectF(0, 0, 201, 201) }, C { 2, 0, QRectF(5, 5, 400, 300) },
                  C { 3, 0, QRectF(9, 9, 300, 400) } }),
        (SettingsWindow { 2, QRectF(5, 5, 400, 300) }));
}

TEST(SettingsWindowTest, PlacesTheWindowUnderThePanelWithinTheVisibleFrame)
{
    const QRectF panel(750, 0, 420, 202);
    const QRectF visible(0, 30, 1920, 1050);
    // The right edges line up, 750 + 420 - 800 = 370, and the top is 4 points above the panel's
    // lower edge, 202 - 4 = 198.
    EXPECT_EQ(SettingsPlacement::origin({ 800, 600 }, panel, visible), QPointF(370, 198));
    // Too wide to line up with the panel: held at the visible frame's left edge.
    EXPECT_EQ(SettingsPlacement::origin({ 1500, 600 }, panel, visible), QPointF(0, 198));
    // Wider than the visible frame itself, so both edges cannot fit; the left one takes
    // precedence.
    EXPECT_EQ(SettingsPlacement::origin({ 2500, 600 }, panel, visible), QPointF(0, 198));
    // A panel near the right edge of a screen further right.
    EXPECT_EQ(SettingsPlacement::origin({ 800, 600 }, QRectF(2000, -20, 420, 10), QRectF(1920, 0, 1280, 800)),
        QPointF(1920, 0));
    EXPECT_EQ(DragTileLayout::frame(QRectF(100, 200, 800, 600)), QRectF(349, 675, 517, 111));
}

TEST(SettingsWindowTest, TheTilesHandTravelsFromTheRowsIconToAboveTheCard)
{
    EXPECT_EQ(DragTileLayout::demoHandCentre(0), QPointF(43.5, 233));
    EXPECT_EQ(DragTileLayout::demoHandCentre(1), QPointF(203.5, 40));
    // Halfway is the mean of both ends: (43.5 + 203.5) / 2 = 123.5 and (233 + 40) / 2 = 136.5.
    EXPECT_EQ(DragTileLayout::demoHandCentre(0.5), QPointF(123.5, 136.5));
}

} // namespace
} // namespace velkin
