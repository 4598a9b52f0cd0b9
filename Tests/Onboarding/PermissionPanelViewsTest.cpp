/*
 * Checks the panel's drawing at three depths: that the view loads without warnings, that
 * PermissionPanelFrame turns the model's timing into what the view shows, and that rendered
 * pictures have the right colours at telling points. The first and last need the GUI application
 * and a QML engine, with the warnings collected from before anything loads. The middle one needs
 * neither, as the frame is read directly after setNow().
 */
#include "Core/Permissions/PanelInk.h"
#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "Onboarding/Permissions/PermissionSnapshots.h"
#include "Onboarding/Permissions/Views/PermissionPanelFrame.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/ViewModules.h"
#include "SharedUI/Views.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"
#include "Onboarding/OnboardingTestTime.h"

#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;


TEST(PermissionPanelViewsTest, EveryViewLoadsWithoutAWarning)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    PermissionPanelModel model;
    // A page must be set before the view is made, since its bindings read the model while loading.
    model.reset(PermissionPage::step(PermissionKind::Accessibility, StepPhase::Granted), std::nullopt, false, start);
    Views::make(engine, u"Onboarding"_s, u"PermissionPanelView"_s,
        { { u"panel"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST(PermissionPanelViewsTest, TheFrameShowsTheCloseAndThePushAsTheModelTimesThem)
{
    PermissionPanelModel model;
    PermissionPanelFrame frame;
    frame.setModel(&model);
    model.reset(PermissionPage::intro(), std::nullopt, false, start);
    frame.setNow(at(0));
    EXPECT_FALSE(frame.page().showsClose);
    EXPECT_TRUE(frame.page().showsButton);
    // Takes effect without a page change or a new setNow(): the intro's button gives way to the
    // close button while the intro is still the page.
    model.setLeavingIntro(true);
    EXPECT_TRUE(frame.page().showsClose);
    EXPECT_FALSE(frame.page().showsButton);

    model.show(PermissionPage::step(PermissionKind::Accessibility, StepPhase::Ask), PanelTransition::Push, at(1));
    frame.setNow(at(1.07));
    EXPECT_TRUE(frame.pushing());
    EXPECT_EQ(frame.outgoing().title, u"I live in your notch now.");
    // The incoming page's share of the same slide: with 7/8 of 290 covered at 0.07 seconds, 290 /
    // 8 = 36.25 is left. The page takes clicks while it is still moving.
    EXPECT_DOUBLE_EQ(frame.pageOffset(), 36.25);
    EXPECT_TRUE(frame.interactive());
    frame.setNow(at(1.2));
    EXPECT_FALSE(frame.pushing());

    model.setCloseStartedAt(at(2));
    // The close has two parts. At 0.1 seconds the panel holds its full width with its page hidden;
    // at 0.3 the page is back, faint at 0.15 and deaf to clicks, while the panel shrinks.
    frame.setNow(at(2.1));
    EXPECT_FALSE(frame.showsPage());
    EXPECT_EQ(frame.panelWidth(), 420);
    frame.setNow(at(2.3));
    EXPECT_TRUE(frame.showsPage());
    EXPECT_FALSE(frame.interactive());
    EXPECT_DOUBLE_EQ(frame.pageOpacity(), 0.15);
    EXPECT_LT(frame.panelWidth(), 420);
}

TEST(PermissionPanelViewsTest, SnapshotsDrawEveryPageAndMoment)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    QTemporaryDir folder;
    const QString into = folder.filePath(u"pictures"_s);
    const QStringList written = PermissionSnapshots::render(engine, into);
    QStringList names;
    for (const QString& path : written)
        names << QFileInfo(path).completeBaseName();
    // The order counts as well as the names, so a new picture has to be added here at the place
    // where render() writes it.
    EXPECT_EQ(names.join(u' '),
        u"p0-intro p1a-accessibility-ask p1b-accessibility-waiting p1c-accessibility-open p1d-accessibility-granted "
        u"p2a-screen-ask p2b-screen-waiting p2c-screen-open p2d-screen-granted p3a-complete-ask p3b-complete-checking "
        u"p3c-complete-failed p4a-mic-ask p4b-mic-waiting p4c-mic-open p4d-mic-granted p5-all-set p0b-leaving-intro "
        u"p8-grow-0.05 p8-grow-0.10 p8-grow-0.15 p8-grow-0.30 p9-close-0.10 p9-close-0.25 p9-close-0.35 p7-tile-screen p7b-tile-accessibility"_s);
    EXPECT_EQ(warnings.take(), QStringList());

    const QColor backdrop = Colors::fromHexOrBlue(PanelInk::dimmedPage);
    const auto image = [&](const char* name) { return QImage(QDir(into).filePath(QLatin1StringView(name) + u".png"_s)); };
    const QImage intro = image("p0-intro");
    // Pictures are drawn at two pixels a point with a margin of 24 points around the panel's
    // 440x210 window: 2 × (440 + 48) = 976 by 2 × (210 + 48) = 516. The positions below follow
    // from this, with 488 as the middle across and 2 × (24 + y) for a height of y in the window.
    ASSERT_EQ(intro.size(), QSize(976, 516));
    EXPECT_EQ(intro.pixelColor(4, 4), backdrop);
    // The panel's black body below its ears, and the glossy button under the texts.
    EXPECT_EQ(intro.pixelColor(488, 2 * (24 + 190)), QColor(Qt::black));
    EXPECT_NE(intro.pixelColor(488, 2 * (24 + 150)), QColor(Qt::black));

    // At the close's start the panel stands empty and black at full size.
    const QImage closing = image("p9-close-0.10");
    EXPECT_EQ(closing.pixelColor(488, 2 * (24 + 150)), QColor(Qt::black));
    // Early in the grow the silhouette is still the bar's size.
    const QImage growing = image("p8-grow-0.05");
    // The same point that lay on the intro's button is still backdrop, because the silhouette has
    // not grown down to 150 points.
    EXPECT_EQ(growing.pixelColor(488, 2 * (24 + 150)), backdrop);

    // The tile's card under the hand's headroom, its row, and the hand at rest above the card.
    const QImage tile = image("p7b-tile-accessibility");
    // A 517x111 card with 150 points of headroom, in the same margin and scale: 2 × (517 + 48) =
    // 1130 by 2 × (150 + 111 + 48) = 618.
    ASSERT_EQ(tile.size(), QSize(1130, 618));
    EXPECT_EQ(tile.pixelColor(4, 4), Colors::fromHexOrBlue(u"#D8DADF"));
    EXPECT_EQ(tile.pixelColor(2 * (24 + 400), 2 * (24 + 150 + 77)), Colors::fromHexOrBlue(PanelInk::rowFill));
    EXPECT_EQ(tile.pixelColor(2 * (24 + 203.5), 2 * (24 + 40)), QColor(Qt::white));
    // The same point in the other tile's picture must differ, so the white above is the hand and
    // not something both tiles share.
    EXPECT_NE(image("p7-tile-screen").pixelColor(2 * (24 + 203.5), 2 * (24 + 40)), QColor(Qt::white));
}

} // namespace
} // namespace velkin
