#include "Core/Tour/TourCopy.h"
#include "Onboarding/Tour/IntroVideoModel.h"
#include "Onboarding/Tour/ShowMePanelModel.h"
#include "Onboarding/Tour/TourModel.h"
#include "Onboarding/Tour/TourSnapshots.h"
#include "Onboarding/Tour/Views/IntroVideoBubbleFrame.h"
#include "Onboarding/Tour/Views/ShowMePanelFrame.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"
#include "Onboarding/OnboardingTestTime.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// Where the name printed on each key cap of a picture's key row stands: the
// middle of its bright ink above the label's band, as a share of the cap's
// height from its top. The row is the first that crosses two or more caps
// `capPixels` wide on `ground`.
QList<double> keycapGlyphHeights(const QImage& picture, const QColor& ground, int capPixels)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto isGround = [&](int x, int y) {
        const QColor p = image.pixelColor(x, y);
        return std::abs(p.red() - ground.red()) <= 6 && std::abs(p.green() - ground.green()) <= 6
            && std::abs(p.blue() - ground.blue()) <= 6;
    };
    for (int y = 0; y < image.height(); ++y) {
        QList<std::pair<int, int>> caps;
        for (int x = 0; x < image.width();) {
            const int left = x;
            while (x < image.width() && !isGround(x, y))
                ++x;
            if (std::abs(x - left - capPixels) <= 8)
                caps.append({ left, x - 1 });
            ++x;
        }
        if (caps.size() < 2)
            continue;
        QList<double> heights;
        for (const auto& [left, right] : caps) {
            // The cap's top and bottom, along a column clear of its name.
            const int column = left + 6;
            int top = y;
            while (top > 0 && !isGround(column, top - 1))
                --top;
            int bottom = y;
            while (bottom + 1 < image.height() && !isGround(column, bottom + 1))
                ++bottom;
            const int height = bottom - top + 1;
            int inkTop = bottom;
            int inkBottom = top;
            for (int row = top; row < top + height * 50 / 84; ++row) {
                for (int x = left + 10; x <= right - 10; ++x) {
                    const QColor p = image.pixelColor(x, row);
                    if (std::min({ p.red(), p.green(), p.blue() }) > 150) {
                        inkTop = std::min(inkTop, row);
                        inkBottom = std::max(inkBottom, row);
                    }
                }
            }
            heights.append((inkTop + inkBottom) / 2.0 - top);
            heights.last() /= height;
        }
        return heights;
    }
    return {};
}


TEST(ShowMePanelModelTest, GrowsHoldsAndShrinks)
{
    ShowMePanelModel model;
    EXPECT_EQ(model.shape(at(0)), (PanelShape { { 460, 134 }, 1 })) << "a fresh panel stands whole";
    EXPECT_EQ(model.animationEnd(), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));

    model.reset(at(0), false);
    EXPECT_EQ(model.shape(at(0)), (PanelShape { { 60, 8 }, 1 }));
    EXPECT_EQ(model.shape(at(0.3)), (PanelShape { { 460, 134 }, 1 }));
    EXPECT_EQ(model.animationEnd(), at(0.35));

    model.setCloseStartedAt(at(1));
    EXPECT_EQ(model.shape(at(1.02)), (PanelShape { { 460, 134 }, 1 })) << "holds before it shrinks";
    const PanelShape half = model.shape(at(1.168));
    EXPECT_NEAR(half.size.width(), 110, 1e-9);
    EXPECT_NEAR(half.size.height(), 23.75, 1e-9);
    EXPECT_NEAR(half.opacity, 0.675, 1e-9);
    EXPECT_EQ(model.shape(at(1.31)), (PanelShape { { 0, 0 }, 0 }));
    EXPECT_EQ(model.animationEnd(), at(1.353));

    model.reset(at(5), true);
    EXPECT_EQ(model.shownAt(), std::nullopt);
    EXPECT_EQ(model.closeStartedAt(), std::nullopt);
    EXPECT_EQ(model.shape(at(5)), (PanelShape { { 460, 134 }, 1 }));
    model.setCloseStartedAt(at(6));
    EXPECT_EQ(model.shape(at(6)), (PanelShape { { 0, 0 }, 0 })) << "gone at once with reduced motion";

    int presses = 0;
    model.setSend([&] { ++presses; });
    ShowMePanelFrame frame;
    frame.setModel(&model);
    frame.showMe();
    EXPECT_EQ(presses, 1);
}

TEST(ShowMePanelModelTest, TheLinesSlideInAndTheContentGoesAtTheClose)
{
    ShowMePanelModel model;
    model.reset(at(0), false);
    ShowMePanelFrame frame;
    frame.setModel(&model);
    frame.setNow(at(0.2));
    EXPECT_TRUE(frame.showsContent());
    EXPECT_NEAR(frame.titleOpacity(), 0.875, 1e-9);
    EXPECT_NEAR(frame.titleOffset(), -1.25, 1e-9);
    EXPECT_NEAR(frame.subtitleOpacity(), 0.995, 1e-3);

    int changes = 0;
    QObject::connect(&frame, &ShowMePanelFrame::frameChanged, [&] { ++changes; });
    model.setCloseStartedAt(at(0.2));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(frame.showsContent()) << "on the very frame the close begins";
    EXPECT_EQ(frame.panelWidth(), 460);
    model.setCloseStartedAt(at(0.2));
    EXPECT_EQ(changes, 1) << "the same time again changes nothing";
}

TEST(IntroVideoBubbleTest, ProgressCountdownAndCaptionFade)
{
    IntroVideoModel model;
    IntroVideoBubbleFrame frame;
    frame.setModel(&model);
    frame.setNow(at(0));
    model.setTime(3);
    EXPECT_EQ(frame.progress(), 0) << "no length yet";
    EXPECT_EQ(frame.countdown(), QString());
    for (const double unusable : { 0.0, -4.0, std::nan(""), double(INFINITY) }) {
        model.setDuration(unusable);
        EXPECT_EQ(model.duration(), std::nullopt) << unusable;
    }
    model.setDuration(118);
    EXPECT_NEAR(frame.progress(), 3.0 / 118, 1e-12);
    EXPECT_EQ(frame.countdown(), u"115s"_s);
    model.setTime(130);
    EXPECT_EQ(frame.progress(), 1);
    EXPECT_EQ(frame.countdown(), u"0s"_s);

    model.setCaption(IntroCornerCaption { u"Researching."_s, at(0), false });
    EXPECT_TRUE(frame.showsCaption());
    EXPECT_EQ(frame.captionOpacity(), 0);
    frame.setNow(at(1));
    EXPECT_EQ(frame.captionOpacity(), 1);
    frame.setNow(at(4.2));
    EXPECT_EQ(frame.captionOpacity(), 0) << "over, though still in the model";
    EXPECT_EQ(frame.animationEnd(), at(4.15));
    model.setCaption(IntroCornerCaption { u"Again."_s, at(4.1), true });
    EXPECT_EQ(frame.captionOpacity(), 1) << "a new caption starts afresh, at once with reduced motion";
}

TEST(TourViewsTest, TheViewsLoadAndTheirPicturesAreDrawn)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    ShowMePanelModel panel;
    const auto panelView = Views::make(engine, u"Onboarding"_s, u"ShowMePanelView"_s,
        { { u"panel"_s, QVariant::fromValue(&panel) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    IntroVideoModel video;
    const auto bubble = Views::make(engine, u"Onboarding"_s, u"IntroVideoBubble"_s,
        { { u"video"_s, QVariant::fromValue(&video) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    Views::make(engine, u"Onboarding"_s, u"IntroVideoStill"_s, {});
    TourModel tour;
    Views::make(engine, u"Onboarding"_s, u"TourCardView"_s,
        { { u"tour"_s, QVariant::fromValue(&tour) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    // Live views follow their models without asking their clock in a loop.
    panel.reset(clock.now(), false);
    panel.setShownAt(clock.now());
    video.setCaption(IntroCornerCaption { u"Hello."_s, clock.now(), false });
    EXPECT_EQ(warnings.take(), QStringList());

    QTemporaryDir folder;
    const QString into = folder.filePath(u"pictures"_s);
    QStringList names;
    for (const QString& path : TourSnapshots::render(engine, into))
        names << QFileInfo(path).completeBaseName();
    EXPECT_EQ(names.join(u' '),
        u"t0-showme t0b-showme-grow-0.08 t0b-showme-grow-0.15 t0b-showme-grow-0.24 t0c-showme-close-0.15 "
        u"t1a-mic-idle t1b-mic-voice t1c-mic-unlocked t1d-mic-failed t2a-talk-idle t2b-talk-control-held "
        u"t2c-talk-listening t2d-talk-thinking t2e-talk-speaking t2f-talk-done t2g-talk-failed t2h-talk-muted "
        u"t3a-interview-getting-ready t3b-interview-opening t3c-interview-answer-prompt t3d-interview-listening "
        u"t3e-interview-thinking t3f-interview-done t7-finale t8-dots-slide-0.04 t4a-draw-idle "
        u"t4b-draw-entering-0.8 t4c-draw-listening t4d-draw-drawing t5a-circle-idle t5b-circle-demo-0.2 "
        u"t5b-circle-demo-0.9 t5b-circle-demo-2.0 t5b-circle-demo-3.0 t5b-circle-demo-4.0 t5b-circle-demo-4.5 "
        u"t5c-circle-listening t6a-type-idle t6b-type-hint "
        u"v1-video-on-white v2-video-on-dark v3-video-corner-caption"_s);
    EXPECT_EQ(warnings.take(), QStringList());

    const auto image = [&](const QString& name) { return QImage(QDir(into).filePath(name + u".png"_s)); };
    const QImage open = image(u"t0-showme"_s);
    ASSERT_EQ(open.size(), QSize(1056, 380));
    EXPECT_EQ(open.pixelColor(4, 4), QColor(Qt::white));
    // Black body below the title's line, left of the button; white beside the body.
    EXPECT_EQ(open.pixelColor(2 * (24 + 40), 2 * (24 + 60)), QColor(Qt::black));
    EXPECT_EQ(open.pixelColor(2 * (24 + 3), 2 * (24 + 100)), QColor(Qt::white));
    // Early in the grow the body is still narrow.
    EXPECT_EQ(image(u"t0b-showme-grow-0.08"_s).pixelColor(2 * (24 + 40), 2 * (24 + 20)), QColor(Qt::white));
    // Shrinking after the hold: a smaller body, faded, with nothing inside.
    const QImage closing = image(u"t0c-showme-close-0.15"_s);
    EXPECT_EQ(closing.pixelColor(2 * (24 + 40), 2 * (24 + 60)), QColor(Qt::white));
    const QColor middle = closing.pixelColor(2 * (24 + 240), 2 * (24 + 10));
    EXPECT_GT(middle.red(), 0);
    EXPECT_LT(middle.red(), 255);

    // The card, in points from its top left inside the picture's margin.
    const auto card = [&](const QString& name, QPointF point) {
        return image(name).pixelColor(int(2 * (24 + point.x())), int(2 * (24 + point.y())));
    };
    const QImage idle = image(u"t1a-mic-idle"_s);
    ASSERT_EQ(idle.size(), QSize(1096, 1238));
    ASSERT_EQ(image(u"t3a-interview-getting-ready"_s).size(), QSize(1616, 1286));
    EXPECT_EQ(idle.pixelColor(4, 4), QColor(0x4F, 0x4F, 0x4F));
    EXPECT_EQ(card(u"t1a-mic-idle"_s, { 30, 200 }), QColor(0x1B, 0x1C, 0x20));
    // The meter's middle bar rests grey, and lights in the companion's colour for a voice.
    EXPECT_EQ(card(u"t1a-mic-idle"_s, { 242.5, 272 }), QColor(0x42, 0x42, 0x45));
    EXPECT_EQ(card(u"t1b-mic-voice"_s, { 242.5, 272 }), QColor(0xD3, 0x9F, 0x17));
    // Continue stands disabled, grey-blue, until the test is passed.
    const QColor disabled = card(u"t1a-mic-idle"_s, { 205, 527 });
    EXPECT_GT(disabled.blue(), disabled.red());
    // The held control key turns dark; the option key beside it does not.
    EXPECT_EQ(card(u"t2b-talk-control-held"_s, { 168, 262 }), QColor(0x21, 0x1F, 0x1D));
    EXPECT_NE(card(u"t2b-talk-control-held"_s, { 262, 262 }), QColor(0x21, 0x1F, 0x1D));
    // The caps of a key row print their names at one height, 29/84 of the
    // way down, whether a cap has a label under its name or not.
    for (const QString& name : { u"t2a-talk-idle"_s, u"t4a-draw-idle"_s }) {
        const QList<double> heights = keycapGlyphHeights(image(name), QColor(0x1B, 0x1C, 0x20), 2 * 84);
        ASSERT_GE(heights.size(), 2) << name.toStdString();
        for (const double height : heights)
            EXPECT_NEAR(height, 29.0 / 84, 0.02) << name.toStdString();
    }
    // The demonstration opens on its keys and goes on to the picture's paper.
    EXPECT_EQ(card(u"t5b-circle-demo-0.2"_s, { 110, 283.5 }), QColor(0x1A, 0x1A, 0x1C));
    EXPECT_EQ(card(u"t5b-circle-demo-2.0"_s, { 95, 283.5 }), QColor(0xF2, 0xED, 0xE4));
    // The newest thought bubble is peach.
    const QColor peach = card(u"t3c-interview-answer-prompt"_s, { 297, 359 });
    EXPECT_GT(peach.red(), 0xF0);
    EXPECT_LT(peach.blue(), 0xD0);

    const QImage onWhite = image(u"v1-video-on-white"_s);
    ASSERT_EQ(onWhite.size(), QSize(820, 574));
    EXPECT_EQ(onWhite.pixelColor(4, 4), QColor(Qt::white));
    // The still's grey in the bubble's middle, and the progress bar at its
    // bottom left: 12 of 118 seconds played.
    const QColor still = onWhite.pixelColor(2 * (24 + 16 + 165), 2 * (24 + 16 + 93));
    EXPECT_EQ(still.red(), still.blue());
    EXPECT_GT(still.red(), 0x38);
    EXPECT_LT(still.red(), 0x6B);
    EXPECT_EQ(onWhite.pixelColor(2 * (24 + 16 + 20), 2 * (24 + 16 + 184)), QColor(0xA8, 0xBD, 0xFF));
    EXPECT_NE(onWhite.pixelColor(2 * (24 + 16 + 40), 2 * (24 + 16 + 184)), QColor(0xA8, 0xBD, 0xFF));
    // The caption's yellow at the bubble's top left.
    const QColor caption = image(u"v3-video-corner-caption"_s).pixelColor(2 * (24 + 16 + 4), 2 * (24 + 16 + 3));
    EXPECT_EQ(caption, QColor(0xE0, 0xCF, 0x7C));
}

TEST(TourViewsTest, AKeyAndTheStepsAreDrawnInBetweenWhileTheyFade)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    TourModel tour;
    tour.setColorHex(u"#D39F17"_s);
    // The card drawn at the clock's time, read in points from its top left.
    const auto drawn = [&](QPointF point) {
        FrameClock frames { clock };
        auto view = Views::make(engine, u"Onboarding"_s, u"TourCardView"_s,
            { { u"tour"_s, QVariant::fromValue(&tour) }, { u"clock"_s, QVariant::fromValue(&frames) },
                { u"paintsFlatBackground"_s, true } });
        view->setSize(QSizeF(500, 571));
        return OffscreenSnapshot::grab(std::move(view), { .size = QSize(500, 571), .devicePixelRatio = 1 })
            .pixelColor(point.toPoint());
    };
    const auto advance = [&](double seconds) { clock.advance(std::chrono::milliseconds(qint64(seconds * 1000))); };

    // The control keycap's face, dark at rest and flat once held.
    const QPointF key { 168, 262 };
    TourProgress talk;
    talk.step = TourStep::Talk;
    tour.setProgress(talk);
    tour.setDotFrom(1);
    tour.setDotTo(1);
    const QColor dark = drawn(key);
    tour.setHeldKeys({ Modifier::Control }, clock.now());
    advance(0.02);
    const QColor lighting = drawn(key);
    advance(0.5);
    const QColor lit = drawn(key);
    EXPECT_EQ(lit, QColor(0x21, 0x1F, 0x1D));
    EXPECT_NE(lighting, dark);
    EXPECT_NE(lighting, lit);

    // From the microphone card to the talk card: the meter's middle bar, in
    // the gap between the talk card's keys, fades into the card.
    tour.setHeldKeys({});
    tour.setDotFrom(0);
    tour.setStepShownAt(clock.now());
    const QPointF bar { 242.5, 272 };
    EXPECT_EQ(drawn(bar), QColor(0x42, 0x42, 0x45)) << "the meter, as the card begins to change";
    advance(0.125);
    const QColor between = drawn(bar);
    advance(0.5);
    const QColor settled = drawn(bar);
    EXPECT_NE(settled, QColor(0x42, 0x42, 0x45));
    EXPECT_NE(between, settled);
    EXPECT_NE(between, QColor(0x42, 0x42, 0x45));
    EXPECT_EQ(warnings.take(), QStringList());
}

// The shown interface of that name under `face`, depth first; null when
// there is none.
QAccessibleInterface* tourNamed(QAccessibleInterface* face, const QString& name)
{
    if (!face || !face->isValid() || face->state().invisible)
        return nullptr;
    if (face->text(QAccessible::Name) == name && face->role() != QAccessible::StaticText)
        return face;
    for (int index = 0; index < face->childCount(); ++index) {
        if (QAccessibleInterface* found = tourNamed(face->child(index), name))
            return found;
    }
    return nullptr;
}

// The header reads Sound as a check box, on while the tour speaks, that a
// screen reader's press turns over, and Skip as a push button.
TEST(TourViewsTest, TheHeadersSoundReadsAsASwitchAndSkipAsAButton)
{
    ensureQuickApplication();
    QAccessible::setActive(true);
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    TourModel tour;
    TourProgress talk;
    talk.step = TourStep::Talk;
    tour.setProgress(talk);
    QList<TourAction> sent;
    tour.setSend([&](const TourAction& action) {
        sent.append(action);
        if (action == TourAction::of(TourAction::Kind::ToggleSound))
            tour.setSpeechMuted(!tour.isSpeechMuted());
    });
    QQuickWindow window;
    auto card = Views::make(engine, u"Onboarding"_s, u"TourCardView"_s,
        { { u"tour"_s, QVariant::fromValue(&tour) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    card->setSize(QSizeF(500, 571));
    card->setParentItem(window.contentItem());
    window.resize(500, 571);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();

    const struct {
        QString name;
        QAccessible::Role role;
        bool checkable;
    } controls[] = {
        { TourCopy::sound(), QAccessible::CheckBox, true },
        { TourCopy::skip(), QAccessible::Button, false },
    };
    for (const auto& expected : controls) {
        SCOPED_TRACE(expected.name.toStdString());
        QAccessibleInterface* control = tourNamed(QAccessible::queryAccessibleInterface(&window), expected.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), expected.role);
        EXPECT_EQ(control->state().checkable, expected.checkable);
        EXPECT_EQ(control->state().checked, expected.checkable) << "the tour speaks";
    }
    QAccessibleInterface* sound = tourNamed(QAccessible::queryAccessibleInterface(&window), TourCopy::sound());
    ASSERT_NE(sound, nullptr);
    for (const bool on : { false, true }) {
        sound->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(tour.isSpeechMuted(), !on);
        EXPECT_EQ(sound->state().checked, on);
    }
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The live tour card over a model of its own, at a fake clock's time, with
// QML's warnings caught; made once the application is.
struct LiveTourCard {
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    TourModel tour;
    std::unique_ptr<QQuickItem> card = Views::make(engine, u"Onboarding"_s, u"TourCardView"_s,
        { { u"tour"_s, QVariant::fromValue(&tour) }, { u"clock"_s, QVariant::fromValue(&frames) } });
};

// A screen reader that read the card before a step showed finds the step's
// objects only when they are new ones: each step, and each control of the
// header that shows on some steps only, is made as it shows and let go once
// the card has faded it out, so that the card holds what it shows and
// nothing else.
TEST(TourViewsTest, EachStepAndTheHeadersControlsAreMadeAsTheyShowAndLetGoOnceHidden)
{
    ensureQuickApplication();
    LiveTourCard live;
    auto& [engine, warnings, clock, frames, tour, card] = live;
    QQuickWindow window;
    card->setParentItem(window.contentItem());
    window.resize(760, 595);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The steps' titles and the header's controls the card holds, made or
    // not, shown or not.
    QStringList watched { TourCopy::back(), TourCopy::sound(), TourCopy::skip() };
    for (const TourStep step : TourSteps::all())
        watched.append(TourCopy::title(step));
    const auto held = [&] {
        QStringList found;
        for (const QQuickItem* item : card->findChildren<QQuickItem*>()) {
            for (const char* property : { "text", "accessibleName" }) {
                const QString name = item->property(property).toString();
                if (watched.contains(name) && !found.contains(name))
                    found.append(name);
            }
        }
        found.sort();
        return found;
    };
    TourProgress progress;
    for (const TourStep step : TourSteps::all()) {
        const QDateTime switched = clock.now();
        tour.setDotTo(TourSteps::index(step));
        tour.setDotSlideStartedAt(switched);
        progress.step = step;
        tour.setProgress(progress);
        tour.setStepShownAt(switched);
        clock.advance(std::chrono::seconds(1));
        frames.tick();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QStringList shown { TourCopy::title(step) };
        for (const auto& [name, shows] : { std::pair { TourCopy::back(), progress.showsBack() },
                 std::pair { TourCopy::sound(), progress.showsSound() }, std::pair { TourCopy::skip(), progress.showsSkip() } }) {
            if (shows)
                shown.append(name);
        }
        shown.sort();
        EXPECT_EQ(held(), shown) << "on step " << TourSteps::index(step);
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST(TourViewsTest, TheCardGoesThroughItsStepsWithoutABindingLoop)
{
    // The live card: the time moves on between steps and each step comes
    // with the dots sliding, as the tour shows them. A step that starts or
    // stops the card's frames (or shows the interview with frames of its
    // own) must not be read again from the frame its own demand brings.
    ensureQuickApplication();
    LiveTourCard live;
    auto& [engine, warnings, clock, frames, tour, card] = live;
    // The time also moves on between the model's changes, as a real clock's does.
    const auto moveOn = [&clock] { clock.advance(std::chrono::milliseconds(16)); };
    TourProgress progress;
    for (const TourStep step : TourSteps::all()) {
        clock.advance(std::chrono::milliseconds(700));
        const QDateTime switched = clock.now();
        progress.step = step;
        tour.setDotTo(TourSteps::index(step));
        tour.setDotSlideStartedAt(switched);
        moveOn();
        tour.setProgress(progress);
        moveOn();
        tour.setStepShownAt(switched);
        EXPECT_EQ(warnings.take(), QStringList()) << "on step " << TourSteps::index(step);
    }
}

} // namespace
} // namespace velkin
