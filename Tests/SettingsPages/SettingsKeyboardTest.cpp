#include "SettingsFixture.h"
#include "SettingsItems.h"

#include "Core/Integrations/IntegrationRules.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace velkin {
namespace {

QString word(QStringView key) { return SettingsWords::text(key).value_or(key.toString()); }

// What names an item in a failure message.
std::string nameOf(const QQuickItem* item)
{
    if (!item)
        return "nothing";
    for (const char* property : { "text", "title", "label" }) {
        const QString text = item->property(property).toString();
        if (!text.isEmpty())
            return text.left(30).toStdString();
    }
    return QString::fromUtf8(item->metaObject()->className()).toStdString();
}

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The scrolling page around an item, if any.
QQuickItem* pageAround(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickFlickable"))
            return item;
    }
    return nullptr;
}

// Where an item lies as its page lays it out, wherever the page is
// scrolled: in the page's content, or in the window for the sidebar.
QRectF laidOut(QQuickItem* item)
{
    const QRectF own(QPointF(), item->size());
    if (QQuickItem* page = pageAround(item))
        return item->mapRectToItem(page->property("contentItem").value<QQuickItem*>(), own);
    return item->mapRectToScene(own);
}

// Whether `next` follows `previous` as a reader goes: on a later line, or
// on the same line further along (a control inside a row counts as on it).
bool followsInReadingOrder(const QRectF& previous, const QRectF& next)
{
    if (next.top() >= previous.bottom() - 1)
        return true;
    const bool sameLine = next.top() < previous.bottom() && previous.top() < next.bottom();
    return sameLine && next.left() >= previous.left() - 1;
}

// The controls a keyboard user must be able to reach: the shown and enabled
// buttons and text fields.
void collectControls(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() == 0)
        return;
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collectControls(child, found);
}

// The control a text names: the button it lies on, or the one control of
// the plain row it titles; null when there is none or more than one.
QQuickItem* controlNamedBy(QQuickItem* text)
{
    QQuickItem* row = rowAround(text);
    QQuickItem* button = buttonAround(text);
    if (button && (!row || isWithin(button, row) || button == row->parentItem()))
        return button;
    if (!row)
        return nullptr;
    QList<QQuickItem*> inside;
    collectControls(row, inside);
    return inside.size() == 1 ? inside.first() : nullptr;
}

class SettingsKeyboardTest : public SettingsFixture {
protected:
    void open(SettingsPage page)
    {
        model().setPage(page);
        window = std::make_unique<SettingsPagesWindow>(engine, model(), clock);
        window->present();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // Lets the window draw a frame, which lays out what has just opened.
    void settle()
    {
        int frames = 0;
        const QMetaObject::Connection counting
            = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
        window->update();
        EXPECT_TRUE(waitUntil([&frames] { return frames > 0; }, std::chrono::seconds(5)));
        QObject::disconnect(counting);
    }

    QQuickItem* focused() const { return window->activeFocusItem(); }

    QQuickItem* find(const QString& text) const { return findText(window->contentItem(), text); }

    // Gives the keyboard to the control around the text, as Tab would.
    void focus(const QString& text)
    {
        QQuickItem* control = controlNamedBy(find(text));
        ASSERT_NE(control, nullptr) << text.toStdString();
        control->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasActiveFocus()) << text.toStdString();
    }

    // The items that Tab (or Shift+Tab, sent as an X server sends it) gives
    // the keyboard to, from the focused one until it comes back to it; stops
    // after `most`.
    QList<QQuickItem*> walk(bool forward, int most = 400)
    {
        QQuickItem* start = focused();
        QList<QQuickItem*> reached;
        QStringList outOfSight;
        for (int step = 0; step < most; ++step) {
            if (forward)
                press(Qt::Key_Tab);
            else
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            if (focused() == start) {
                EXPECT_EQ(outOfSight, QStringList()) << "reached by Tab out of sight";
                return reached;
            }
            reached.append(focused());
            if (!shownWhole(focused()))
                outOfSight.append(QString::fromStdString(nameOf(focused())));
        }
        ADD_FAILURE() << "Tab never came back to " << nameOf(start) << ", last at " << nameOf(focused());
        return reached;
    }

    // Whether the item lies whole inside the part of its page in sight.
    bool shownWhole(QQuickItem* item) const
    {
        const QRectF onScene = item->mapRectToScene(QRectF(QPointF(), item->size()));
        QQuickItem* page = pageAround(item);
        const QRectF sight = page ? page->mapRectToScene(QRectF(QPointF(), page->size()))
                                  : QRectF(QPointF(), window->size());
        return sight.adjusted(-1, -1, 1, 1).contains(onScene);
    }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    std::unique_ptr<SettingsPagesWindow> window;
};

// From its row in the sidebar, Tab reaches every control of each page in
// the order the page reads, scrolling each one into sight, and comes back
// around through the sidebar; Shift+Tab walks the same way back.
TEST_F(SettingsKeyboardTest, TabWalksEveryControlOfAPageInReadingOrderAndInSight)
{
    signIn();
    open(SettingsPage::General);
    for (const SettingsPage page : SettingsPages::allCases()) {
        SCOPED_TRACE(SettingsPages::toRawValue(page).toStdString());
        model().setPage(page);
        settle();
        focus(SettingsPages::title(page));

        const QList<QQuickItem*> forth = walk(true);
        QList<QQuickItem*> controls;
        collectControls(window->contentItem(), controls);
        for (QQuickItem* control : controls)
            EXPECT_TRUE(control == focused() || forth.contains(control)) << nameOf(control) << " is never reached by Tab";
        QList<QQuickItem*> onPage;
        for (QQuickItem* item : forth) {
            if (pageAround(item))
                onPage.append(item);
        }
        for (qsizetype i = 1; i < onPage.size(); ++i) {
            EXPECT_TRUE(followsInReadingOrder(laidOut(onPage[i - 1]), laidOut(onPage[i])))
                << nameOf(onPage[i]) << " comes after " << nameOf(onPage[i - 1]);
        }

        QList<QQuickItem*> back = walk(false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, forth) << "Shift+Tab walks back the same way";
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// Space and Return act on the switch, button or row that has the keyboard
// as a click does.
TEST_F(SettingsKeyboardTest, SpaceAndReturnPressTheFocusedControl)
{
    signIn();
    int tours = 0;
    change([&tours](SettingsEffects& effects) { effects.replayWelcomeTour = [&tours] { ++tours; }; });
    const struct {
        const char* name;
        SettingsPage page;
        QString control;
        Qt::Key key;
        std::function<bool()> acted;
    } cases[] = {
        { "a switch by Space", SettingsPage::General, word(u"general.peek.title"), Qt::Key_Space,
            [&] { return !settings.quickPeekOnHover(); } },
        { "the switch again by Return", SettingsPage::General, word(u"general.peek.title"), Qt::Key_Return,
            [&] { return settings.quickPeekOnHover(); } },
        { "a row that opens something", SettingsPage::General, word(u"general.tour.title"), Qt::Key_Return,
            [&] { return tours == 1; } },
        { "a sidebar row", SettingsPage::General, SettingsPages::title(SettingsPage::Cursor), Qt::Key_Space,
            [&] { return model().page() == SettingsPage::Cursor; } },
        { "a button", SettingsPage::Shortcuts, word(u"shortcuts.change"), Qt::Key_Enter,
            [&] { return model().recordingAction().has_value(); } },
        { "a tile", SettingsPage::Voice, QStringLiteral("Echo"), Qt::Key_Space,
            [&] { return calls.count(QStringLiteral("play echo 1")) == 1; } },
    };
    open(SettingsPage::General);
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.name);
        model().setPage(shown.page);
        settle();
        QQuickItem* label = find(shown.control);
        ASSERT_NE(label, nullptr) << shown.control.toStdString();
        QQuickItem* control = controlNamedBy(label);
        ASSERT_NE(control, nullptr) << shown.control.toStdString();
        control->forceActiveFocus(Qt::TabFocusReason);
        EXPECT_TRUE(control->property("visualFocus").toBool()) << "the ring shows where the keyboard is";
        press(shown.key);
        EXPECT_TRUE(shown.acted());
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// A card or the question over a page takes the keyboard when it opens, keeps
// Tab inside it, closes on Escape from any of its controls and gives the
// keyboard back to the button that opened it.
TEST_F(SettingsKeyboardTest, EscapeClosesWhatOpensOverAPageAndTheKeyboardGoesBack)
{
    signIn();
    model().localChanged({}, {}, QStringLiteral("/home/ada/Notes"));
    int forgets = 0;
    change([&forgets](SettingsEffects& effects) {
        effects.obsidianVaults = []() -> QCoro::Task<std::optional<QList<ObsidianVaultChoice>>> {
            co_return QList<ObsidianVaultChoice> { { QStringLiteral("/home/ada/Work") } };
        };
        effects.forgetMemory = [&forgets]() -> QCoro::Task<bool> {
            ++forgets;
            co_return true;
        };
    });
    const struct {
        const char* name;
        SettingsPage page;
        QString opener;
        std::function<bool()> isOpen;
        // Done once it is open.
        std::function<void()> then;
        // The control that has the keyboard first, if it has a text.
        QString startsOn;
    } cases[] = {
        { "the custom connector card", SettingsPage::Integrations, IntegrationRules::addTitle.toString(),
            [&] { return model().customCard()->isOpen(); } },
        { "the card for a command, with a field of several lines", SettingsPage::Integrations,
            IntegrationRules::addTitle.toString(), [&] { return model().customCard()->isOpen(); },
            [&] { model().customCard()->setIsCommand(true); } },
        { "the Obsidian card", SettingsPage::Integrations, QStringLiteral("Obsidian"),
            [&] { return model().obsidianCard()->isOpen(); } },
        { "the question before forgetting, which starts on Cancel", SettingsPage::General,
            word(u"general.forget.button"), [&] { return model().isAskingToForget(); }, {}, word(u"general.cancel") },
    };
    open(SettingsPage::General);
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.name);
        model().setPage(shown.page);
        settle();
        QQuickItem* opener = find(shown.opener);
        ASSERT_NE(opener, nullptr) << shown.opener.toStdString();
        // A catalogue app's row opens through its one button.
        QQuickItem* row = opener;
        while (row && !row->property("hoverKey").isValid())
            row = row->parentItem();
        if (row) {
            QList<QQuickItem*> inside;
            collectControls(row, inside);
            ASSERT_EQ(inside.size(), 1);
            opener = inside.first();
        } else {
            opener = buttonAround(opener);
        }
        ASSERT_NE(opener, nullptr);
        opener->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        ASSERT_TRUE(shown.isOpen());
        settle();
        ASSERT_TRUE(focused() && !isWithin(focused(), pageAround(opener))) << "the keyboard moved over the page";
        if (!shown.startsOn.isEmpty()) {
            EXPECT_EQ(focused()->property("text").toString(), shown.startsOn);
        }
        if (shown.then) {
            shown.then();
            settle();
        }

        // Neither the page under it nor the sidebar beside it.
        const auto underneath = [&](QQuickItem* item) {
            return isWithin(item, pageAround(opener)) || item->mapToScene(QPointF()).x() < 230;
        };
        for (const bool forward : { true, false }) {
            for (QQuickItem* item : walk(forward, 40))
                EXPECT_FALSE(underneath(item)) << nameOf(item) << " takes the keyboard from under it";
        }
        press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        EXPECT_FALSE(shown.isOpen());
        EXPECT_EQ(focused(), opener) << nameOf(focused());
    }

    // Return pressed as the question comes presses its Cancel, which
    // forgets nothing.
    model().askToForget();
    settle();
    press(Qt::Key_Return);
    EXPECT_FALSE(model().isAskingToForget());
    EXPECT_EQ(forgets, 0);
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
