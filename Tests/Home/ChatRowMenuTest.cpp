#include "NotchStateFixture.h"
#include "ViewTree.h"

#include "Home/Chat/HomeLists.h"
#include "Home/Notch/NotchWindow.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/Notch/NotchWindows.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace velkin {
namespace {

// Home open in its own window on the offscreen screen, with the desktop's
// real key handling, the way the application installs it: keys that no
// field takes start a message in the composer.
class ChatRowMenuTest : public NotchStateTest {
protected:
    void SetUp() override
    {
        load({ fixture::plainChat({ fixture::userMessage(QStringLiteral("First"), 0) }),
            fixture::plainChat({ fixture::userMessage(QStringLiteral("Second"), 1) }) });
        model.setFinishedHomeTour(true);
        manager.install();
        manager.expand(std::nullopt);
        for (QWindow* shown : QGuiApplication::topLevelWindows()) {
            if (shown->isVisible() && shown->title() == NotchWindow::title())
                window = qobject_cast<QQuickWindow*>(shown);
        }
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Home grows into its window on the frame clock.
        advance(2000);
        ASSERT_TRUE(waitUntil([&] {
            row = findView(*window->contentItem(), u"ChatRowView");
            return row && row->isVisible() && row->mapToScene({}).y() > 0;
        }, std::chrono::seconds(5)));
    }

    void openRowMenu()
    {
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
            row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    }

    // Whether a menu's items show in the window.
    bool showsMenu() const { return hasShownMenuItem(*window->contentItem()); }

    static bool hasShownMenuItem(const QQuickItem& item)
    {
        if (item.inherits("QQuickMenuItem") && item.isVisible())
            return true;
        const QList<QQuickItem*> children = item.childItems();
        return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return hasShownMenuItem(*child); });
    }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    QtNotchDesktop desktop;
    NotchWindows windows { desktop, model, engine, clock, [this]() -> std::unique_ptr<QObject> {
                              return std::make_unique<HomeLists>(
                                  HomeLists::Dependencies { model, clock, Calendar::system() });
                          } };
    NotchWindowManager manager { {
        .model = model,
        .desktop = desktop,
        .makePanel = [this](const NotchPanelSetup& setup) { return windows.make(setup); },
        .clock = clock,
        .sleeper = clock,
        .reducesMotion = [] { return true; },
        .isQuickPeekOn = [] { return true; },
    } };
    QQuickWindow* window = nullptr;
    QQuickItem* row = nullptr;
};

// With a row's menu open, a typed key (and a paste) is the menu's: the
// composer stays as it was. Escape closes the menu and leaves home open; typing then starts a
// message again.
TEST_F(ChatRowMenuTest, KeysGoToTheOpenMenuAndToTheComposerOnceEscapeClosedIt)
{
    openRowMenu();
    ASSERT_TRUE(waitUntil([&] { return showsMenu(); }, std::chrono::seconds(5)));

    loader->pasteboard = FakeAttachmentLoading::image(QStringLiteral("pasted.png"));
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model.draft(), QString());
    EXPECT_TRUE(model.attachments().isEmpty()) << "a paste was the menu's too";
    EXPECT_EQ(model.composerMode(), NotchState::ComposerMode::Voice);
    EXPECT_TRUE(showsMenu());

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !showsMenu(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(model.isMenuOpen());
    EXPECT_TRUE(model.isExpanded()) << "Escape was the menu's";

    QTest::keyClick(window, Qt::Key_B);
    EXPECT_EQ(model.draft(), QStringLiteral("b"));
    EXPECT_EQ(model.composerMode(), NotchState::ComposerMode::Text);
    EXPECT_EQ(warnings.take(), QStringList());
}

// Home closed while a row's menu shows takes the menu along: opened again,
// typing starts a message.
TEST_F(ChatRowMenuTest, HomeClosedWithTheMenuOpenLeavesNoMenuBehind)
{
    openRowMenu();
    ASSERT_TRUE(waitUntil([&] { return showsMenu(); }, std::chrono::seconds(5)));
    manager.collapse();
    advance(2000);
    manager.expand(std::nullopt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    advance(2000);

    QTest::keyClick(window, Qt::Key_B);
    EXPECT_EQ(model.draft(), QStringLiteral("b"));
    EXPECT_FALSE(showsMenu());
    EXPECT_EQ(warnings.take(), QStringList());
}

// A chat that goes while its row's menu shows (deleted elsewhere) takes the
// menu along, and the keys come back to the composer.
TEST_F(ChatRowMenuTest, ARowThatGoesWithItsMenuOpenGivesTheKeysBack)
{
    openRowMenu();
    ASSERT_TRUE(waitUntil([&] { return showsMenu(); }, std::chrono::seconds(5)));
    ASSERT_TRUE(model.isMenuOpen());
    store->deleteChat(QUuid::fromString(row->property("chatID").toString()));
    advance(2000);
    EXPECT_TRUE(waitUntil([&] { return !model.isMenuOpen(); }, std::chrono::seconds(5)));

    QTest::keyClick(window, Qt::Key_B);
    EXPECT_EQ(model.draft(), QStringLiteral("b"));
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
