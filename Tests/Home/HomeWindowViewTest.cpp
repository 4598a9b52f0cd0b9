#include "AccessibleTree.h"
#include "NotchStateFixture.h"
#include "ViewTree.h"

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchGeometry.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Chat/HomeOverlaysPresenter.h"
#include "Home/Chat/HomeSidebarPresenter.h"
#include "Home/Chat/HomeWindowPresenter.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include "Core/Coordinates/DisplayIdentifier.h"
#include "TestSupport/FakeAttachmentLoading.h"
#include "TestSupport/FakeNotchPanel.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velkin {
namespace {

const QRectF homeScreen(0, 0, 1600, 1000);

bool nearHex(const QColor& color, QStringView hex, int tolerance = 6)
{
    const QColor expected = Colors::fromHexOrBlue(hex);
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

class HomeWindowViewTest : public NotchStateTest {
protected:
    HomeWindowViewTest()
    {
        model.setFinishedHomeTour(true);
        model.setDrawsStatically(true);
    }

    QSizeF windowSize() const { return home.windowSize(); }
    double neckHeight() const { return home.neckHeight(); }

    std::unique_ptr<QQuickItem> make()
    {
        auto item = Views::make(engine, QStringLiteral("Home"), QStringLiteral("HomeWindowView"),
            { { QStringLiteral("state"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                { QStringLiteral("lists"), QVariant::fromValue(&lists) },
                { QStringLiteral("geometry"), QVariant::fromValue(geometry) } });
        item->setSize(windowSize());
        return item;
    }

    QImage draw() { return OffscreenSnapshot::grab(make(), { windowSize().toSize(), 1, Qt::transparent }); }

    // Home in a shown window that has the keyboard, read as a screen reader
    // reads it; the view lives as long as `window`.
    std::unique_ptr<QQuickItem> showIn(QQuickWindow& window)
    {
        QAccessible::setActive(true);
        auto view = make();
        view->setParentItem(window.contentItem());
        window.resize(windowSize().toSize());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
        return view;
    }

    // Opens the suggestions page on two cards of one agent; gives the
    // agent's chat.
    QUuid openSuggestions()
    {
        const QUuid agent = show(fixture::agentChat({}, fixture::profile(QStringLiteral("Vuv"))));
        suggestions->replaceBatch(agent, { QStringLiteral("One"), QStringLiteral("Two") });
        model.openSuggestions();
        return agent;
    }

    // A point of the body, in the window.
    QColor at(const QImage& image, double x, double bodyY) const
    {
        return image.pixelColor(QPointF(x, neckHeight() + bodyY).toPoint());
    }

    const NotchGeometry notch { homeScreen, 0, std::nullopt };
    const HomeGeometry home { homeScreen, homeScreen.adjusted(0, 0, 0, -24), 0, notch.introBarFrame().width(), std::nullopt };
    const NotchViewGeometry geometry = NotchViewGeometry::of(notch, home);
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
    HomeLists lists { { model, clock, Calendar(QTimeZone::utc()) } };
};

TEST_F(HomeWindowViewTest, EveryPageAndMomentDrawsWithoutAWarning)
{
    const QString long1MB(1 << 20, u'x');
    const struct {
        const char* name;
        std::function<void()> setUp;
    } scenes[] = {
        { "empty", [] {} },
        { "chat",
            [this] {
                show(fixture::plainChat({ fixture::userMessage(QStringLiteral("See https://example.com please"), 0),
                    fixture::assistantMessage(QStringLiteral("مرحبا **broken [markdown"), 5) }));
            } },
        { "huge message and long line",
            [&] {
                show(fixture::plainChat({ fixture::userMessage(long1MB, 0),
                    fixture::assistantMessage(QString(50'000, u'y'), 1) }));
            } },
        { "archived", [this] {
             const QUuid id = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Old"), 0) }));
             store->archive(id);
             model.openChat(id);
         } },
        { "listening and dropping", [this] {
             model.setActivity(BuddyMode::listening());
             model.setDropTarget(true);
         } },
        { "suggestions", [this] { openSuggestions(); } },
        { "opening", [this] { model.homeWillOpen(now()); } },
        { "closing", [this] {
             model.homeWillOpen(now());
             advance(50);
             model.homeWillClose(1, now());
         } },
    };
    // Each scene draws what it set up: never the picture of the scene
    // before it.
    QImage before;
    for (const auto& scene : scenes) {
        scene.setUp();
        const QImage image = draw();
        EXPECT_EQ(image.size(), windowSize().toSize()) << scene.name;
        EXPECT_NE(image, before) << scene.name;
        EXPECT_EQ(warnings.take(), QStringList()) << scene.name;
        before = image;
    }
}

TEST_F(HomeWindowViewTest, TheBodyShowsTheSidebarAndTheColumnInTheirInks)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello there"), 0) }));
    const QImage image = draw();
    EXPECT_TRUE(nearHex(at(image, 150, 400), HomeInk::sidebar)) << at(image, 150, 400).name().toStdString();
    // Below the top band, left of the messages.
    EXPECT_TRUE(nearHex(at(image, 320, 300), HomeInk::content)) << at(image, 320, 300).name().toStdString();
    // Outside the silhouette, beside the neck, the window stays clear.
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
}

// Closing hides the body from a key press, not from a frame: the typing
// bubble inside stops asking for frames, and the fresh time the clock reads
// for it moves the closing frame while the body's visibility is being set.
TEST_F(HomeWindowViewTest, ClosingWhileAReplyIsAwaitedHidesTheBodyWithoutALoop)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi"), 0) }));
    store->appendUser(QStringLiteral("question"), ChatTurnTarget::chat(chat));
    model.setActivity(BuddyMode::thinking());
    model.setDrawsStatically(false);
    model.homeWillOpen(now());
    const std::unique_ptr<QQuickItem> window = make();
    advance(2000);
    frames.tick();
    const QQuickItem* body = findView(*window, u"HomeBody");
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->isVisible());
    ASSERT_TRUE(findView(*window, u"TypingBubble")->isVisible());

    // Time moved on between the close's stamp and the views hearing it, as
    // it does on a busy machine.
    advance(20);
    model.homeWillClose(1, now().addMSecs(-20));
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(HomeWindowViewTest, TheColumnHoldsTheSuggestionsPageWhileItIsOpen)
{
    const QUuid agent = openSuggestions();
    const std::unique_ptr<QQuickItem> window = make();
    const QQuickItem* page = findView(*window, u"SuggestionsPage");
    ASSERT_TRUE(page);
    // The whole column beside the sidebar.
    EXPECT_GT(page->width(), 900);
    EXPECT_GT(page->height(), 400);
    EXPECT_EQ(warnings.take(), QStringList());

    model.openChat(agent);
    EXPECT_FALSE(findView(*window, u"SuggestionsPage"));
}

TEST_F(HomeWindowViewTest, PresenterPicksThePageAndTheColumns)
{
    HomeWindowPresenter presenter;
    presenter.setState(&model);
    presenter.setWindowSize({ 1400, 735 });
    presenter.setNeckSize({ 200, 24 });
    const QUuid id = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    EXPECT_EQ(presenter.page(), HomeWindowPresenter::Page::Chat);
    EXPECT_EQ(presenter.pageWidth(), 1098);
    store->deleteChat(id);
    EXPECT_EQ(presenter.page(), HomeWindowPresenter::Page::Empty);
    settings->setSuggests(false);
    model.openSuggestions();
    EXPECT_EQ(presenter.page(), HomeWindowPresenter::Page::Empty);
}

TEST_F(HomeWindowViewTest, HandlesResizeTheBodyAndCommitOnlyTheAxesTheyMove)
{
    HomeWindowPresenter presenter;
    presenter.setState(&model);
    presenter.setWindowSize({ 1254, 735 });
    presenter.setNeckSize({ 200, 24 });
    std::optional<std::optional<QSizeF>> committed;
    model.callbacks().onHomeSizeCommitted = [&](const std::optional<QSizeF>& size) { committed.emplace(size); };

    presenter.dragHandle(HomeWindowPresenter::Edge::Right, { 500, 300 });
    presenter.dragHandle(HomeWindowPresenter::Edge::Right, { 510, 340 });
    EXPECT_EQ(model.homeSize(), QSizeF(1274, 711));
    presenter.setWindowSize({ 1274, 735 });
    presenter.releaseHandle(HomeWindowPresenter::Edge::Right);
    ASSERT_TRUE(committed);
    EXPECT_EQ(*committed, QSizeF(1274, 711));
    EXPECT_FALSE(model.homeResizeStart());

    presenter.dragHandle(HomeWindowPresenter::Edge::Bottom, { 500, 300 });
    presenter.dragHandle(HomeWindowPresenter::Edge::Bottom, { 510, 350 });
    EXPECT_EQ(model.homeSize(), QSizeF(1274, 761));

    presenter.resetSize();
    ASSERT_TRUE(committed);
    EXPECT_EQ(*committed, std::nullopt);
    EXPECT_EQ(model.homeSize(), std::nullopt);
}

TEST_F(HomeWindowViewTest, HandlesPushOneResizeCursorBetweenThemAndPopOnlyThatOne)
{
    HomeWindowPresenter presenter;
    presenter.setState(&model);
    const auto shown = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional(cursor->shape()) : std::nullopt;
    };

    presenter.leaveHandle();
    EXPECT_EQ(shown(), std::nullopt);
    presenter.enterHandle(HomeWindowPresenter::Edge::Bottom);
    EXPECT_EQ(shown(), Qt::SizeVerCursor);
    // Straight into the corner: the bottom's cursor stays, nothing more is pushed.
    presenter.enterHandle(HomeWindowPresenter::Edge::BottomRight);
    EXPECT_EQ(shown(), Qt::SizeVerCursor);
    presenter.leaveHandle();
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_FALSE(model.homeResizeCursorPushed());
    presenter.leaveHandle();
    EXPECT_EQ(shown(), std::nullopt);

    presenter.enterHandle(HomeWindowPresenter::Edge::Left);
    EXPECT_EQ(shown(), Qt::SizeHorCursor);
    presenter.leaveHandle();
}

TEST_F(HomeWindowViewTest, TheSidebarMarksTheOpenChatAndTheUnreadOne)
{
    Chat unread = fixture::plainChat({ fixture::assistantMessage(QStringLiteral("News"), 0) }, 10);
    unread.hasUnread = true;
    const Chat open = fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello there"), 0) }, 5);
    load({ unread });
    show(open);
    const QImage image = draw();
    EXPECT_EQ(warnings.take(), QStringList());

    // Rows from the top of the list, newest first: the unread chat, then
    // the open one on its selected background.
    const double firstRow = HomeLayout::listTop + HomeLayout::rowPitch / 2;
    EXPECT_TRUE(nearHex(at(image, HomeLayout::unreadDotCentreX, firstRow), HomeInk::unread))
        << at(image, HomeLayout::unreadDotCentreX, firstRow).name().toStdString();
    const QColor selected = at(image, 250, firstRow + HomeLayout::rowPitch);
    EXPECT_GT(selected.blue(), 200) << selected.name().toStdString();
    EXPECT_TRUE(nearHex(at(image, HomeLayout::unreadDotCentreX, firstRow + HomeLayout::rowPitch), HomeInk::selectedTop, 40));
}

// The selected row shades from its top-left corner to its bottom-right one,
// its light edge fading out towards the middle; a plain chat's avatar keeps
// its mascot, glow and all, inside its disc.
TEST_F(HomeWindowViewTest, TheSelectedRowShadesCornerToCornerAndAvatarsKeepToTheirDiscs)
{
    load({ fixture::plainChat({ fixture::assistantMessage(QStringLiteral("News"), 0) }, 10) });
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello there"), 0) }, 5));
    const QImage image = draw();
    EXPECT_EQ(warnings.take(), QStringList());

    const double top = HomeLayout::listTop + HomeLayout::rowPitch + 1.5;
    const double bottom = top + HomeLayout::selectedRowSize.height();
    const double left = HomeLayout::selectedRowX;
    const double right = left + HomeLayout::selectedRowSize.width();
    const QColor topRight = at(image, right - 6, top + 6);
    const QColor bottomLeft = at(image, left + 6, bottom - 6);
    EXPECT_NEAR(topRight.red(), bottomLeft.red(), 8) << "the two other corners meet halfway";
    EXPECT_TRUE(nearHex(at(image, left + 3, top + 8), HomeInk::selectedTop, 12));
    EXPECT_TRUE(nearHex(at(image, right - 3, bottom - 8), HomeInk::selectedBottom, 12));
    // Light along the top, clear along the bottom.
    EXPECT_GT(at(image, 150, top + 0.5).red(), at(image, 150, top + 4).red() + 4);
    EXPECT_NEAR(at(image, 150, bottom - 0.5).red(), at(image, 150, bottom - 4).red(), 3);

    // The first row's avatar: outside its disc, only the sidebar.
    const QPointF centre(HomeLayout::avatarX + HomeLayout::avatarSize / 2,
        neckHeight() + HomeLayout::listTop + HomeLayout::rowPitch / 2);
    const QRect square = QRectF(centre - QPointF(22, 22), QSizeF(44, 44)).toAlignedRect();
    int outside = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > 23)
                outside += !nearHex(image.pixelColor(x, y), HomeInk::sidebar, 2);
        }
    }
    EXPECT_EQ(outside, 0) << "pixels drawn outside the avatar's disc";
}

TEST_F(HomeWindowViewTest, TheComposerDrawsEachFormWithoutAWarning)
{
    ImageAttachment picture = FakeAttachmentLoading::image(QStringLiteral("red.jpg"));
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer buffer(&picture.jpegData);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "JPEG");
    const ImageAttachment broken = FakeAttachmentLoading::image(QStringLiteral("broken.jpg"));

    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    const struct {
        const char* name;
        std::function<void()> setUp;
    } scenes[] = {
        { "voice with a draft", [this] { model.setDraft(QStringLiteral("\n\nBuy milk\nand bread")); } },
        { "a megabyte of draft on the type pill", [this] { model.setDraft(QString(1 << 20, u'z')); } },
        { "text with images", [&] {
             model.setDraft(QStringLiteral("Look"));
             model.enterTextMode(QString(), now().addSecs(-1));
             model.setAttachments({ picture, broken });
         } },
        { "morphing", [this] {
             model.leaveTextMode();
             model.enterTextMode(QString(), now().addMSecs(-60));
         } },
        { "empty page in text mode", [this] { model.showEmptyState(); } },
    };
    QImage before = draw();
    for (const auto& scene : scenes) {
        scene.setUp();
        frames.tick();
        const QImage image = draw();
        EXPECT_NE(image, before) << scene.name;
        EXPECT_EQ(warnings.take(), QStringList()) << scene.name;
        before = image;
    }
}

TEST_F(HomeWindowViewTest, TheOverlaysDrawOverTheBodyAndReadTheCurrentKeys)
{
    const QUuid id = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello there"), 0) }));
    HomeOverlaysPresenter overlays;
    overlays.setState(&model);
    ASSERT_EQ(overlays.rows()->rowCount(), 3);
    const auto caps = [&](int row) { return overlays.rows()->index(row, 0).data(Qt::UserRole + 3).toStringList(); };
    EXPECT_EQ(caps(0).size(), 2);
    EXPECT_EQ(caps(1).size(), 1);

    const QImage plain = draw();
    model.toggleShortcuts();
    EXPECT_NE(draw(), plain) << "the shortcuts popover";
    EXPECT_EQ(warnings.take(), QStringList());
    model.toggleShortcuts();

    model.requestDelete(id);
    EXPECT_TRUE(overlays.isDeletePending());
    const QImage image = draw();
    EXPECT_EQ(warnings.take(), QStringList());
    // The sidebar dimmed by a third.
    const QColor dimmed = at(image, 150, 400);
    EXPECT_LT(dimmed.red(), Colors::fromHexOrBlue(HomeInk::sidebar).red() - 5) << dimmed.name().toStdString();
    model.cancelDelete();
    EXPECT_FALSE(overlays.isDeletePending());
    EXPECT_TRUE(store->chat(id));
}

// Nothing of the body shows past its rounded corners, whatever page or
// overlay fills it: the window there stays clear.
TEST_F(HomeWindowViewTest, TheBodyPaintsNothingPastItsRoundedCorners)
{
    const struct {
        const char* name;
        std::function<void()> setUp;
    } scenes[] = {
        { "empty page", [] {} },
        { "chat page", [this] { show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello there"), 0) })); } },
        { "delete question", [this] {
             model.requestDelete(show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Old"), 0) })));
         } },
    };
    for (const auto& scene : scenes) {
        scene.setUp();
        const QImage image = draw();
        const int right = image.width() - 2;
        const int top = int(neckHeight()) + 1;
        const int bottom = image.height() - 2;
        for (const QPoint corner : { QPoint(1, top), QPoint(right, top), QPoint(1, bottom), QPoint(right, bottom) })
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << scene.name << " at " << corner.x() << "," << corner.y();
        // Inside, a little in from each corner, the body is drawn.
        EXPECT_EQ(image.pixelColor(right - 20, top + 20).alpha(), 255) << scene.name;
        EXPECT_EQ(warnings.take(), QStringList()) << scene.name;
    }
}

// The shortcuts popover opens to the right of the sidebar's bottom buttons,
// not over them.
TEST_F(HomeWindowViewTest, TheShortcutsPopoverLeavesTheAppsButtonInSight)
{
    model.toggleShortcuts();
    const std::unique_ptr<QQuickItem> window = make();
    const QQuickItem* popover = findView(*window, u"ShortcutsPopover");
    ASSERT_TRUE(popover);
    const std::function<QQuickItem*(QQuickItem*)> apps = [&](QQuickItem* item) -> QQuickItem* {
        if (item->property("text").toString() == QStringLiteral("Apps"))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = apps(child))
                return found;
        }
        return nullptr;
    };
    const QQuickItem* label = apps(window.get());
    ASSERT_TRUE(label);
    const QRectF frame = popover->mapRectToItem(window.get(), popover->boundingRect());
    const QRectF button = label->mapRectToItem(window.get(), label->boundingRect());
    EXPECT_FALSE(frame.intersects(button)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.left(), HomeLayout::popoverX);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The popover fades in over 0.15 s, easing out, and out the same way,
// showing until it has; at once with reduced motion.
TEST_F(HomeWindowViewTest, TheShortcutsPopoverFadesInAndOut)
{
    model.setDrawsStatically(false);
    HomeOverlaysPresenter overlays;
    overlays.setState(&model);
    overlays.setNow(now());
    EXPECT_FALSE(overlays.showsPopover());
    const auto opacityAfter = [&](const QDateTime& from, int milliseconds) {
        overlays.setNow(from.addMSecs(milliseconds));
        return overlays.popoverOpacity();
    };

    model.toggleShortcuts();
    const QDateTime opened = now();
    EXPECT_TRUE(overlays.showsPopover());
    EXPECT_EQ(opacityAfter(opened, 0), 0);
    const double halfway = opacityAfter(opened, 75);
    EXPECT_GT(halfway, 0.5) << "eased out";
    EXPECT_LT(halfway, 1);
    EXPECT_EQ(opacityAfter(opened, 150), 1);
    EXPECT_EQ(overlays.animationEnd(), opened.addMSecs(150));

    advance(1000);
    model.toggleShortcuts();
    const QDateTime closed = now();
    EXPECT_LT(opacityAfter(closed, 75), 0.5);
    EXPECT_TRUE(overlays.showsPopover()) << "still fading out";
    EXPECT_EQ(opacityAfter(closed, 150), 0);
    EXPECT_FALSE(overlays.showsPopover());

    model.setReduceMotion(true);
    advance(1000);
    model.toggleShortcuts();
    EXPECT_EQ(opacityAfter(now(), 0), 1);
}

// The shortcuts popover takes the keyboard as the user opens it, at its
// Edit, and gives it back as it closes: to the button that opened it, with
// its ring, when a key did; to what had it, with no ring, after a click;
// not at all once the user took it elsewhere. Tab leaves it, as it leaves
// the delete question.
TEST_F(HomeWindowViewTest, TheShortcutsPopoverTakesTheKeyboardAndGivesItBack)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hello"), 0) }));
    QQuickWindow window;
    const auto view = showIn(window);
    const AccessibleNode opener
        = accessibleTree::find(accessibleTree::nodes(window), QAccessible::Button, HomeSidebarPresenter::shortcutsTip());
    ASSERT_TRUE(opener.face);
    auto* button = qobject_cast<QQuickItem*>(opener.face->object());
    const auto focusedName = [&window] {
        const QQuickItem* item = window.activeFocusItem();
        return item ? item->property("text").toString() : QString();
    };
    const auto ringShown = [&window] {
        const QQuickItem* item = window.activeFocusItem();
        return item && item->property("visualFocus").toBool();
    };

    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Space);
    ASSERT_TRUE(model.isShortcutsOpen());
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), HomeOverlaysPresenter::editLabel());
    EXPECT_TRUE(ringShown()) << "a key brought the keyboard";
    EXPECT_TRUE(model.escapePressed()) << "what the window's Escape does";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.activeFocusItem(), button);
    EXPECT_TRUE(ringShown());

    // Opened by a click while the new chat button had the keyboard from
    // another click, and closed by a tap beside it.
    const AccessibleNode newChat
        = accessibleTree::find(accessibleTree::nodes(window), QAccessible::Button, HomeSidebarPresenter::newChatTip());
    ASSERT_TRUE(newChat.face);
    auto* clicked = qobject_cast<QQuickItem*>(newChat.face->object());
    clicked->forceActiveFocus(Qt::MouseFocusReason);
    model.toggleShortcuts();
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), HomeOverlaysPresenter::editLabel());
    EXPECT_FALSE(ringShown()) << "no key was pressed";
    model.setShortcutsOpen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.activeFocusItem(), clicked);

    // Taken elsewhere while the popover is open, the keyboard stays there.
    model.toggleShortcuts();
    QCoreApplication::processEvents();
    button->forceActiveFocus(Qt::TabFocusReason);
    model.setShortcutsOpen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.activeFocusItem(), button);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The field that sent a message goes with the keyboard, which the talk
// pill, the first control of the voice form, takes; the question before a
// chat is deleted goes with it too, and the row of the chat left takes it.
TEST_F(HomeWindowViewTest, TheKeyboardStaysInHomeAfterAMessageIsSentOrAChatDeleted)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Kept"), 0) }));
    const QUuid gone = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Gone"), 60) }));
    QQuickWindow window;
    const auto view = showIn(window);
    const auto focused = [&window] {
        const QQuickItem* item = window.activeFocusItem();
        return item && item->activeFocusOnTab() ? item->property("text").toString() : QString();
    };

    model.enterTextMode(QStringLiteral("Hello"), clock.now());
    ASSERT_TRUE(runUntil([&] { return window.activeFocusItem() && window.activeFocusItem()->inherits("QQuickTextEdit"); }));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return !focused().isEmpty(); })) << "no control has the keyboard after the message went";

    model.requestDelete(gone);
    ASSERT_TRUE(runUntil([&] { return !focused().isEmpty() && focused() != QStringLiteral("Gone"); }));
    model.confirmDelete();
    EXPECT_TRUE(runUntil([&] { return focused() == QStringLiteral("Kept"); })) << focused().toStdString();
    EXPECT_EQ(warnings.take(), QStringList());
}

// Letters and Return typed faster than the composer's field takes the
// keyboard, every key in before the event loop turns again, as on a busy
// machine: each Return sends what was typed before it, once, through the
// desktop's own key monitor.
TEST_F(HomeWindowViewTest, AReturnTypedBeforeTheFieldHasTheKeyboardSendsItsMessageOnce)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Kept"), 0) }));
    QtNotchDesktop desktop;
    NotchWindowManager manager({
        .model = model,
        .desktop = desktop,
        .makePanel = [](const NotchPanelSetup& setup) { return std::make_unique<FakeNotchPanel>(setup); },
        .clock = clock,
        .sleeper = clock,
        .reducesMotion = [] { return true; },
        .isQuickPeekOn = [] { return false; },
    });
    manager.install();
    manager.expand(DisplayIdentifier::fromName(QGuiApplication::primaryScreen()->name()));
    // Past home's opening, which shows the composer at its end.
    advance(5000);
    QQuickWindow window;
    const auto view = showIn(window);

    // Sent one after another, as a burst of queued keys is, where QTest
    // would let the event loop turn after each.
    const auto type = [&window](int key, const QString& text) {
        for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(&window, &event);
        }
    };
    const QStringList messages { QStringLiteral("Hi"), QStringLiteral("Yo") };
    for (qsizetype sent = 0; sent < messages.size(); ++sent) {
        ASSERT_EQ(model.composerMode(), NotchState::ComposerMode::Voice);
        for (const QChar letter : messages[sent])
            type(letter.toUpper().unicode(), letter);
        type(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(model.draft(), QString()) << messages[sent].toStdString() << " stayed in the composer";
        // Once the talk pill has the keyboard again, the field that came and
        // went meanwhile has sent nothing more.
        ASSERT_TRUE(runUntil([&] { return window.activeFocusItem() && window.activeFocusItem()->activeFocusOnTab(); }));
        EXPECT_EQ(submitter->submissions.size(), sent + 1);
    }
    ASSERT_EQ(submitter->submissions.size(), 2);
    EXPECT_EQ(submitter->submissions[0].text, QStringLiteral("Hi"));
    EXPECT_EQ(submitter->submissions[1].text, QStringLiteral("Yo"));
    EXPECT_EQ(warnings.take(), QStringList());
}

// The empty page names the talk keys in their written form; its mascot and
// the suggestion cards' mascots blink on their schedules from the opening of
// home.
TEST_F(HomeWindowViewTest, TheEmptyPageNamesTheTalkKeysAndTheMascotsBlink)
{
    model.setDrawsStatically(false);
    model.homeWillOpen(now());
    const auto blinksSoon = [this](QQuickItem& window, QStringView view, const char* closed) {
        QQuickItem* mascot = findView(window, view);
        if (!mascot)
            return false;
        for (int step = 0; step < 200; ++step) {
            advance(50);
            frames.tick();
            if (mascot->property(closed).toBool())
                return true;
        }
        return false;
    };

    std::unique_ptr<QQuickItem> window = make();
    const std::function<bool(QQuickItem*, const QString&)> shows = [&](QQuickItem* item, const QString& text) {
        if (item->property("text").toString() == text)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return shows(child, text); });
    };
    EXPECT_TRUE(shows(window.get(), QStringLiteral("Hold Control + Alt and tell me what to take off your plate.")));
    EXPECT_TRUE(blinksSoon(*window, u"BlinkingMascot", "blinks")) << "no blink on the empty page in ten seconds";

    openSuggestions();
    window = make();
    EXPECT_TRUE(blinksSoon(*window, u"SuggestionCard", "eyesClosed")) << "no blink on a card in ten seconds";
    EXPECT_EQ(warnings.take(), QStringList());
}

// With reduced motion the composer switches to text mode at once: no box
// grows from the type pill.
TEST_F(HomeWindowViewTest, ReducedMotionReachesTheComposer)
{
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    model.setDrawsStatically(false);
    for (const bool reduce : { false, true }) {
        model.setReduceMotion(reduce);
        model.leaveTextMode();
        model.enterTextMode(QString(), now());
        const std::unique_ptr<QQuickItem> window = make();
        frames.tick();
        const QQuickItem* morph = findView(*window, u"GradientEdgeBox");
        ASSERT_TRUE(morph);
        EXPECT_EQ(morph->isVisible(), !reduce) << "reduce motion " << reduce;
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// A screen reader finds every control of home named and pressable, the
// shortcuts popover's included, and reads the messages as text in their
// order. The talk pill talks while the pointer or Space holds it; a screen
// reader's press and Return, which hold nothing, start a talk and end it.
TEST_F(HomeWindowViewTest, AScreenReaderReadsEveryControlAndTheMessagesInOrder)
{
    const QStringList said { QStringLiteral("Where is the bakery?"), QStringLiteral("Two streets down."),
        QStringLiteral("Thanks!") };
    show(fixture::plainChat({ fixture::userMessage(said[0], 0), fixture::assistantMessage(said[1], 1),
        fixture::userMessage(said[2], 2) }));
    model.toggleShortcuts();
    QQuickWindow window;
    const auto view = showIn(window);
    const QList<AccessibleNode> nodes = accessibleTree::nodes(window);
    EXPECT_EQ(accessibleTree::faults(nodes), QStringList());
    EXPECT_TRUE(accessibleTree::find(nodes, QAccessible::Button, HomeOverlaysPresenter::editLabel()).face)
        << "the shortcuts popover's Edit";

    QStringList read;
    for (const AccessibleNode& node : nodes) {
        if (node.role == QAccessible::StaticText && node.ancestors.contains(QAccessible::List)
            && !node.ancestors.contains(QAccessible::ListItem) && said.contains(node.name))
            read.append(node.name);
    }
    EXPECT_EQ(read, said);

    QQuickItem* pill = findView(*view, u"TalkPill");
    ASSERT_TRUE(pill);
    AccessibleNode talk;
    for (const AccessibleNode& node : nodes) {
        if (auto* item = qobject_cast<QQuickItem*>(node.face->object()); item && item->parentItem() == pill)
            talk = node;
    }
    ASSERT_TRUE(talk.face);
    // A push button: it talks, which is no setting that is on or off.
    EXPECT_EQ(talk.role, QAccessible::Button);
    EXPECT_FALSE(talk.face->state().checkable);
    QList<bool> talks;
    model.callbacks().onTalk = [&](bool pressed) { talks.append(pressed); };
    talk.press();
    EXPECT_TRUE(model.isTalkButtonHeld());
    talk.press();
    EXPECT_FALSE(model.isTalkButtonHeld());

    auto* button = qobject_cast<QQuickItem*>(talk.face->object());
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyPress(&window, Qt::Key_Space);
    EXPECT_TRUE(model.isTalkButtonHeld());
    QTest::keyRelease(&window, Qt::Key_Space);
    EXPECT_FALSE(model.isTalkButtonHeld()) << "the release of Space ends the talk, with no second one";
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(model.isTalkButtonHeld());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(talks, (QList { true, false, true, false, true, false }));
    EXPECT_EQ(warnings.take(), QStringList());
}

// Home's controls that open and close what they name read as buttons,
// collapsed or expanded, which a screen reader's press turns over: the
// archived chats' header (expanded while they show) and a job's progress
// toggle (expanded while its lines show).
TEST_F(HomeWindowViewTest, ItsDisclosuresReadAsButtonsThatAPressExpandsAndCollapses)
{
    const QUuid old = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Old"), 0) }));
    store->archive(old);
    WozzleWork run = fixture::work(WozzleWork::State::Working);
    run.progress = { QStringLiteral("Searched the web"), QStringLiteral("Wrote notes.md") };
    show(fixture::agentChat({ fixture::runMessage(run, QStringLiteral("On it.")) }));
    QQuickWindow window;
    const auto view = showIn(window);
    for (const QString& name : { u"Archived (1)"_s, u"2 progress messages"_s }) {
        SCOPED_TRACE(name.toStdString());
        const QList<AccessibleNode> nodes = accessibleTree::nodes(window);
        const AccessibleNode found = accessibleTree::find(nodes, QAccessible::Button, name);
        ASSERT_TRUE(found.face);
        EXPECT_FALSE(found.face->state().checkable);
        EXPECT_TRUE(found.face->state().expandable);
        EXPECT_TRUE(found.face->state().collapsed);
        for (const bool open : { true, false }) {
            ASSERT_TRUE(found.press());
            QCoreApplication::processEvents();
            EXPECT_EQ(found.face->state().expanded, open);
            EXPECT_EQ(found.face->state().collapsed, !open);
        }
    }
    EXPECT_FALSE(model.isTalkButtonHeld());
    EXPECT_FALSE(model.isArchivedListOpen());
    EXPECT_EQ(warnings.take(), QStringList());
}

// The suggestions page reads each card as an item that says whether it is
// the one in view; the pager's chevrons are named, and a press of one, or of
// a card, brings another card into view.
TEST_F(HomeWindowViewTest, TheSuggestionCardsAndThePagerAreReadAndPressed)
{
    openSuggestions();
    QQuickWindow window;
    const auto view = showIn(window);
    QList<AccessibleNode> nodes = accessibleTree::nodes(window);
    EXPECT_EQ(accessibleTree::faults(nodes), QStringList());
    const auto inView = [&] {
        QStringList titles;
        for (const AccessibleNode& node : accessibleTree::nodes(window)) {
            if (node.role == QAccessible::ListItem && node.face->state().selected && node.name != u"Suggestions")
                titles.append(node.name);
        }
        return titles;
    };
    EXPECT_EQ(inView(), QStringList { QStringLiteral("One") });
    const AccessibleNode next = accessibleTree::find(nodes, QAccessible::Button, QStringLiteral("Next suggestion"));
    ASSERT_TRUE(next.face);
    next.press();
    EXPECT_EQ(inView(), QStringList { QStringLiteral("Two") });
    ASSERT_TRUE(accessibleTree::find(nodes, QAccessible::ListItem, QStringLiteral("One")).press());
    EXPECT_EQ(inView(), QStringList { QStringLiteral("One") });
    for (const QString& answer : { QStringLiteral("No"), QStringLiteral("Adjust"), QStringLiteral("Yes, do it") })
        EXPECT_TRUE(accessibleTree::find(nodes, QAccessible::Button, answer).face) << answer.toStdString();
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
