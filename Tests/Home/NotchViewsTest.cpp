/*
 * Drives one notch model by hand and checks what its views make of it, as pixels, pointer regions,
 * key handling and QML warnings. A test changes the model, moves the fake time with advance(),
 * then either draws a fresh view into an image or asks a presenter for its scales and opacities.
 * Views read the time from the shared frame clock, while a presenter made in a test is told it
 * through setNow(). So time must move before a drawing that expects a finished animation, and what
 * exists before a view or presenter is made counts as already there, not as arriving.
 */
#include "NotchStateFixture.h"

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/Notch/NotchGeometry.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "Home/Notch/NotchRootPresenter.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace velkin {
namespace {

// Two distinct ids: a test opens something on one and draws the other to see what that screen
// shows meanwhile.
constexpr quint32 display = 1;
constexpr quint32 otherDisplay = 2;

// A screen without a camera housing: the 180 x 32 mark, a 360 x 32 pill.
const QRectF screen(0, 0, 1440, 900);

// With one pixel per point, view coordinates are image coordinates; fractions round to the nearest
// pixel. The point must lie inside the image, since QImage has no valid colour to give for one
// outside it.
QColor pixel(const QImage& image, double x, double y)
{
    return image.pixelColor(QPointF(x, y).toPoint());
}

// The alpha bound matters because a fully clear pixel also has red, green and blue at 0 and would
// otherwise pass as black.
bool isBlack(const QColor& color)
{
    return color.alpha() > 240 && color.red() < 16 && color.green() < 16 && color.blue() < 16;
}

// Compares channel by channel, bounds included, and leaves alpha out. An expected red of 0x68
// (104) with a tolerance of 40 accepts 64 to 144, which leaves room for blended edges.
bool isNear(const QColor& color, const QColor& expected, int tolerance = 24)
{
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

// Views hold pointers to the model, clock and lists here, so a change to the model reaches a view
// that is already up. The views are locals of a test and are gone before the engine and the
// objects they point to.
class NotchViewsTest : public NotchStateTest {
protected:
    // The id travels as a double, the number type of QML, which holds every quint32 exactly.
    QVariantMap windowProperties(quint32 displayID = display) const
    {
        // In a const method these addresses are pointers to const, a different type inside a
        // QVariant from the plain pointers passed here.
        return { { QStringLiteral("state"), QVariant::fromValue(const_cast<NotchState*>(&model)) },
            { QStringLiteral("clock"), QVariant::fromValue(const_cast<FrameClock*>(&frames)) },
            { QStringLiteral("lists"), QVariant::fromValue(const_cast<HomeLists*>(&lists)) },
            { QStringLiteral("displayID"), double(displayID) },
            { QStringLiteral("geometry"), QVariant::fromValue(geometry) } };
    }

    // The view drawn at `size` points, one pixel per point, on a clear ground.
    QImage draw(const QString& view, const QVariantMap& properties, const QSizeF& size)
    {
        // Each call builds a new view and gives it up to the snapshot, so an image never shows an
        // entrance begun in an earlier drawing.
        auto item = Views::make(engine, QStringLiteral("Home"), view, properties);
        item->setSize(size);
        // The clear ground lets a test tell "nothing drawn" (alpha near 0) from the notch's own
        // black.
        return OffscreenSnapshot::grab(std::move(item), { size.toSize(), 1, Qt::transparent });
    }

    QImage drawRoot(const QSizeF& size, quint32 displayID = display)
    {
        return draw(QStringLiteral("NotchRootView"), windowProperties(displayID), size);
    }

    const NotchGeometry notch { screen, 0, std::nullopt };
    // Members initialise in the order they are declared: this one needs the notch's intro bar
    // width, and the view geometry below needs both. The visible frame comes to 1440 x 876.
    const HomeGeometry home { screen, screen.adjusted(0, 0, 0, -24), 0, notch.introBarFrame().width(), std::nullopt };
    const NotchViewGeometry geometry = NotchViewGeometry::of(notch, home);
    QQmlEngine engine;
    // Declared right after the engine it listens to, so it is in place before a test makes its
    // first view.
    QmlWarnings warnings { engine };
    // Runs on the fixture's fake clock, so advance() moves the time the views see.
    FrameClock frames { clock };
    // A UTC calendar keeps the lists independent of the time zone of the machine running the
    // tests.
    HomeLists lists { { model, clock, Calendar(QTimeZone::utc()) } };
};

TEST_F(NotchViewsTest, EveryViewDrawsEachStateOfTheNotchWithoutAWarning)
{
    struct Scene {
        const char* name;
        std::function<void(NotchState&)> setUp;
        QSizeF size;
    };
    // The hello scene captures this by reference, so it has to outlive the loop.
    const MorningHello hello { QUuid::createUuid(), { WozzleLook(1, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) },
        QStringLiteral("Morning."), QStringLiteral("1 idea"), QStringLiteral("Plan a trip") };
    for (const Scene& scene : {
             Scene { "pill", [](NotchState& s) { s.setActivity(BuddyMode::speaking()); }, { 360, 32 } },
             Scene { "resting with news", [](NotchState& s) { s.setNews(3); }, { 180, 32 } },
             Scene { "closing pill",
                 [](NotchState& s) {
                     // No time passes between the two activities or before the drawing, so the
                     // pill is caught while it closes.
                     s.setActivity(BuddyMode::thinking());
                     s.setActivity(BuddyMode::followingCursor());
                 },
                 { 360, 32 } },
             Scene { "drop target",
                 [](NotchState& s) {
                     s.setActivity(BuddyMode::listening());
                     s.setDropTarget(true);
                 },
                 { 180, 32 } },
             Scene { "intro bar",
                 [this](NotchState& s) { s.setIntroBar(IntroBar { display, QStringLiteral("#6CC070"), now() }); },
                 { 222, 32 } },
             Scene { "text box", [this](NotchState& s) { s.openTextBox(display, now()); }, { 412, 90 } },
             Scene { "notice", [this](NotchState& s) { s.showNotice(NotchNotice::muted(), display, now()); },
                 geometry.noticeSizeWithButton },
             Scene { "morning hello", [&](NotchState& s) { s.showMorningHello(hello, display, now()); },
                 geometry.helloSize },
             Scene { "quick peek", [](NotchState& s) { s.showPeek(display); }, { 340, 200 } },
             Scene { "home", [](NotchState& s) {
                        s.setExpandedDisplayID(display);
                        s.setExpanded(true);
                    },
                 { 440, 300 } },
         }) {
        // The images are dropped; what counts is that both views load and draw this state without
        // a QML warning. A failing scene is named and the loop goes on to the next.
        scene.setUp(model);
        drawRoot(scene.size);
        draw(QStringLiteral("NotchPanelView"), windowProperties(), scene.size);
        EXPECT_EQ(warnings.take(), QStringList()) << scene.name;
        // The next scene starts from a notch at rest.
        model.setExpanded(false);
        model.hideNotice(false, now());
        model.hideMorningHello(false, now());
        model.hidePeek();
        model.setIntroBar(std::nullopt);
        model.setDropTarget(false);
        model.setActivity(BuddyMode::followingCursor());
        // The first second lets the pill and cards finish leaving. The text box has a closing
        // phase of its own, counted from the moment it is told to close, so it gets a second
        // second.
        advance(1000);
        model.closeTextBox(now());
        advance(1000);
    }
}

TEST_F(NotchViewsTest, EachDisplayDrawsOnlyItsOwnElement)
{
    model.setActivity(BuddyMode::listening());
    // Long enough for the pill to have finished opening.
    advance(5000);
    // The pill hangs from the top centre: black under the notch's middle.
    const QImage pill = drawRoot({ 360, 32 });
    EXPECT_TRUE(isBlack(pixel(pill, 180, 16)));
    // The lower left corner stays clear: the pill does not fill its rectangle.
    EXPECT_EQ(pixel(pill, 2, 30).alpha(), 0);

    model.openTextBox(display, now());
    advance(1000);
    const QImage box = drawRoot({ 412, 90 });
    // Five points above the box's bottom edge and far below the 32 points of a pill, so this black
    // can only be the box's.
    EXPECT_TRUE(isBlack(pixel(box, 206, 85)));
    // The close button's grey disc.
    EXPECT_TRUE(isNear(pixel(box, 378, 9), QColor(0x1C, 0x1C, 0x1E), 40));
    // The other display shows the resting mark while the box is open: its
    // outlined capsule just under the top, nothing else.
    const QImage other = drawRoot({ 180, 32 }, otherDisplay);
    EXPECT_TRUE(isNear(pixel(other, 90, 4), QColor(0x68, 0x65, 0x75), 40));
    // The capsule ends at y = 12. A pill would be black here, so this also shows that the buddy's
    // listening, still set, brings up no pill beside the open box.
    EXPECT_LT(pixel(other, 90, 20).alpha(), 5);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The resting notch shows its capsule alone and keeps the rest of its
// rectangle clear, yet takes the pointer over the whole of it where the
// window may stay clear there (a compositing manager runs).
TEST_F(NotchViewsTest, TheRestingNotchShowsItsCapsuleAndTakesThePointerOverItsRectangle)
{
    // The view is kept rather than drawn, because both regions are read from the live item.
    auto view = Views::make(engine, QStringLiteral("Home"), QStringLiteral("NotchRootView"), windowProperties());
    view->setSize({ 180, 32 });
    const QRect window(0, 0, 180, 32);
    const QRegion shown = DrawnRegion::of(*view, window);
    const QRegion pointer = DrawnRegion::takingPointer(*view, window);
    // The 60 x 8 capsule, 4 points under the top, centred.
    EXPECT_EQ(shown.boundingRect(), QRect(60, 4, 60, 8));
    EXPECT_TRUE(shown.contains(QPoint(90, 8)));
    // The right and bottom edges are 179 and 31, the last pixels of 180 x 32. The last point lies
    // under the capsule, where nothing is drawn but the pointer must still count.
    for (const QPoint corner : { QPoint(0, 0), QPoint(179, 0), QPoint(0, 31), QPoint(179, 31), QPoint(90, 20) })
        EXPECT_TRUE(pointer.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(NotchViewsTest, TheDropHighlightIsTheNotchOutlinedInTheCompanionsColour)
{
    model.setColorHex(QStringLiteral("#FF0000"));
    model.setDropTarget(true);
    const QImage drop = drawRoot({ 180, 32 });
    // The last column is the outline itself; the wide tolerance allows for its blending with the
    // clear ground. The middle stays black, so the colour outlines the notch and does not fill it.
    EXPECT_TRUE(isNear(pixel(drop, 179, 10), Qt::red, 60));
    EXPECT_TRUE(isBlack(pixel(drop, 90, 16)));
}

TEST_F(NotchViewsTest, TheNewsBadgeShowsBesideTheMarkOnlyWhileTheNotchRests)
{
    model.setNews(120);
    const QImage withNews = drawRoot({ 180, 32 });
    // The badge's blue under its digits; its centre is (o / 2 + 43, 8).
    const QColor blue = pixel(withNews, 133, 15);
    EXPECT_GT(blue.blue(), 180);
    EXPECT_LT(blue.red(), 120);

    // The box opens on the other display, yet the badge has to go from this one too.
    model.openTextBox(otherDisplay, now());
    const QImage whileTyping = drawRoot({ 180, 32 });
    EXPECT_LT(pixel(whileTyping, 133, 15).alpha(), 5);
}

// What is there when a window comes up shows at once; what comes while it
// is up fades in and grows, the peek from 0.4 of its size, the badge from 0.3.
TEST_F(NotchViewsTest, ThePeekAndTheBadgePopInOnlyWhenTheyComeWhileTheWindowIsUp)
{
    // Set before the presenter gets the model, so the badge counts as already there: full opacity
    // at once, and no end time because nothing is moving.
    model.setNews(2);
    NotchRootPresenter choice;
    choice.setClock(&frames);
    choice.setState(&model);
    choice.setDisplayID(display);
    choice.setNow(now());
    ASSERT_TRUE(choice.showsBadge());
    EXPECT_EQ(choice.badgeOpacity(), 1);
    EXPECT_FALSE(choice.entranceEnds().isValid());

    model.showPeek(display);
    ASSERT_EQ(choice.element(), NotchRootPresenter::Element::Peek);
    choice.setNow(now());
    EXPECT_DOUBLE_EQ(choice.peekScale(), 0.4);
    EXPECT_DOUBLE_EQ(choice.peekOpacity(), 0);
    EXPECT_EQ(choice.entranceEnds(), now().addMSecs(375));
    advance(60);
    choice.setNow(now());
    // 60 of 375 ms is 16% of the time, but a scale of 0.55 is already a quarter of the way from
    // 0.4 to 1: the peek starts fast.
    EXPECT_GT(choice.peekScale(), 0.55);
    EXPECT_LT(choice.peekScale(), 0.8);
    advance(400);
    choice.setNow(now());
    EXPECT_NEAR(choice.peekScale(), 1, 1e-3);
    EXPECT_NEAR(choice.peekOpacity(), 1, 1e-3);

    model.hidePeek();
    // The count has to pass through 0. Going from 2 straight to 3 would roll the digits of a badge
    // that stays, not bring in a new one.
    model.setNews(0);
    model.setNews(3);
    ASSERT_TRUE(choice.showsBadge());
    choice.setNow(now());
    EXPECT_DOUBLE_EQ(choice.badgeScale(), 0.3);
    EXPECT_DOUBLE_EQ(choice.badgeOpacity(), 0);
    advance(1000);
    choice.setNow(now());
    EXPECT_NEAR(choice.badgeScale(), 1, 1e-3);
}

// What goes while the window is up shrinks and fades the way it came, still
// drawn until it has gone; a new count rolls the badge's digits over 0.2 s.
TEST_F(NotchViewsTest, ThePeekAndTheBadgePopOutAndTheDigitsRoll)
{
    model.setNews(2);
    NotchRootPresenter choice;
    choice.setClock(&frames);
    choice.setState(&model);
    choice.setDisplayID(display);
    model.showPeek(display);
    advance(1000);
    choice.setNow(now());

    model.hidePeek();
    // The element changes at once, while the departing peek is tracked apart from it, still at
    // full opacity until time moves.
    ASSERT_EQ(choice.element(), NotchRootPresenter::Element::Resting);
    EXPECT_TRUE(choice.isPeekLeaving());
    EXPECT_DOUBLE_EQ(choice.peekOpacity(), 1);
    advance(100);
    choice.setNow(now());
    EXPECT_GT(choice.peekScale(), 0.4);
    EXPECT_LT(choice.peekScale(), 0.8);
    advance(300);
    choice.setNow(now());
    EXPECT_FALSE(choice.isPeekLeaving());

    model.setNews(3);
    EXPECT_EQ(choice.previousBadgeText(), QStringLiteral("2"));
    EXPECT_EQ(choice.badgeText(), QStringLiteral("3"));
    EXPECT_EQ(choice.badgeRoll(), 0);
    EXPECT_EQ(choice.entranceEnds(), now().addMSecs(200));
    advance(100);
    choice.setNow(now());
    // Half the time has passed but over 0.8 of the roll, so it slows towards its end.
    EXPECT_GT(choice.badgeRoll(), 0.8);
    EXPECT_LT(choice.badgeRoll(), 1);

    advance(200);
    // Made while the badge still shows, so that the window sees it leave; one made after the count
    // fell to 0 would have no badge to fade.
    auto window = Views::make(engine, QStringLiteral("Home"), QStringLiteral("NotchRootView"), windowProperties());
    window->setSize({ 180, 32 });
    model.setNews(0);
    EXPECT_FALSE(choice.showsBadge());
    EXPECT_TRUE(choice.isBadgeLeaving());
    // The badge keeps its count while it goes.
    EXPECT_EQ(choice.badgeText(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(choice.badgeScale(), 1);
    advance(120);
    // The window takes its time from the frame clock and the presenter from setNow(), so both are
    // brought to the same moment before they are compared.
    frames.tick();
    choice.setNow(now());
    EXPECT_LT(choice.badgeOpacity(), 0.4);
    // The window still draws it, fainter and smaller about its centre.
    const QImage leaving = OffscreenSnapshot::grab(std::move(window), { QSize(180, 32), 1, Qt::transparent });
    EXPECT_GT(pixel(leaving, 133, 8).alpha(), 20);
    EXPECT_LT(pixel(leaving, 133, 8).alpha(), 200);
    EXPECT_LT(pixel(leaving, 133, 16).alpha(), 5);
    EXPECT_EQ(warnings.take(), QStringList());
    advance(400);
    choice.setNow(now());
    EXPECT_FALSE(choice.isBadgeLeaving());
    EXPECT_EQ(choice.badgeOpacity(), 0);
}

TEST_F(NotchViewsTest, TheTextBoxTakesTypingSendsOnReturnAndClosesOnEscape)
{
    QStringList sent;
    model.callbacks().onSubmitText = [&](const QString& text) { sent.append(text); };
    model.openTextBox(display, now());
    advance(1000);

    // Typing needs a real window with keyboard focus. It is declared before the box, so the box,
    // which it shows but does not own, is destroyed first.
    QQuickWindow window;
    window.resize(412, 90);
    auto box = Views::make(engine, QStringLiteral("Home"), QStringLiteral("NotchTextBox"),
        { { QStringLiteral("state"), QVariant::fromValue(&model) },
            { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
    box->setParentItem(window.contentItem());
    box->setSize({ 412, 90 });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    // Focus arrives from the window system in its own time; keys sent before the field has it
    // would not reach the draft.
    QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->inherits("QQuickTextInput"));

    for (char key : std::string("hi there"))
        QTest::keyClick(&window, key);
    EXPECT_EQ(model.textDraft(), QStringLiteral("hi there"));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(sent, QStringList { QStringLiteral("hi there") });
    EXPECT_EQ(model.textDraft(), QString());
    EXPECT_TRUE(model.textBox().isClosing());

    advance(1000);
    // A draft set beforehand tells the two ways out apart: Return sent the text and emptied it,
    // Escape must leave it. The same box item is used again, so it also has to take the focus a
    // second time.
    model.setTextDraft(QStringLiteral("keep me"));
    model.openTextBox(display, now());
    advance(1000);
    QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->inherits("QQuickTextInput"));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(model.textBox().isClosing());
    EXPECT_EQ(model.textDraft(), QStringLiteral("keep me"));
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(NotchViewsTest, TheTextBoxRedrawsOnlyWhileItMoves)
{
    model.openTextBox(display, now());
    auto box = Views::make(engine, QStringLiteral("Home"), QStringLiteral("NotchTextBox"),
        { { QStringLiteral("state"), QVariant::fromValue(&model) },
            { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
    // Counts frames. The box is otherwise untouched here, but must stay alive, as it is what keeps
    // the clock ticking.
    QSignalSpy ticks(&frames, &FrameClock::nowChanged);
    // qWait() spends real time while the fake time stands still, so the opening cannot end during
    // this wait and frames keep coming.
    QTest::qWait(60);
    EXPECT_GT(ticks.count(), 0);

    // Past the opening: one more frame at most, then the clock rests.
    advance(1000);
    // Lets the frame that notices the end of the opening pass before the count is cleared.
    QTest::qWait(60);
    ticks.clear();
    QTest::qWait(100);
    EXPECT_EQ(ticks.count(), 0);
}

TEST_F(NotchViewsTest, LongRightToLeftEmojiAndEmptyTextsDrawInsideTheirViews)
{
    // One word without a space, so there is nowhere to wrap it between words.
    const QString huge = QString(10000, QLatin1Char('w'));
    model.setTextDraft(huge);
    model.openTextBox(display, now());
    advance(1000);
    const QImage typed = draw(QStringLiteral("NotchTextBox"),
        { { QStringLiteral("state"), QVariant::fromValue(&model) },
            { QStringLiteral("clock"), QVariant::fromValue(&frames) },
            { QStringLiteral("drawsFieldAsText"), true } },
        { 412, 90 });
    // Showing a text too long for the field must not write a shortened one back to the model.
    EXPECT_EQ(model.textDraft(), huge);
    // The field's text stays left of the send button, which shows the
    // companion's colour beside its arrow.
    EXPECT_TRUE(isNear(pixel(typed, 361, 54), QColor(0x33, 0x80, 0xFF), 40));

    for (const QString& title : { QStringLiteral("ميكروفونك لا يعمل 🎙️🎙️🎙️ ") + huge, QString() }) {
        NotchNotice notice = NotchNotice::noMicrophone(title);
        // Set again after the factory call, so the card carries exactly this title whatever the
        // factory does with its argument.
        notice.title = title;
        model.hideNotice(false, now());
        model.showNotice(notice, display, now());
        advance(1000);
        const QImage card = drawRoot(geometry.noticeSizeWithButton);
        EXPECT_TRUE(isBlack(pixel(card, geometry.noticeSizeWithButton.width() / 2, 2)));
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
