#include "SettingsFixture.h"
#include "SettingsItems.h"

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Settings/LanguageCatalog.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"
#include "SettingsPages/HighlightRing.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "SettingsPages/SettingsSnapshots.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/Views.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGlyphRun>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace velkin {
namespace {

using SettingsViewTest = SettingsFixture;

void click(QQuickItem* button)
{
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
}

struct ShownView {
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames;
    std::unique_ptr<QQuickItem> view;

    ShownView(SettingsModel& model, const Clock& clock)
        : frames(clock)
    {
        view = Views::make(engine, QStringLiteral("SettingsPages"), QStringLiteral("SettingsView"),
            { { QStringLiteral("settings"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        view->setSize({ 1000, 700 });
    }
};

// The settings window, made but not yet on screen: each test shows it as it
// needs (shown, presented, resized first).
struct WindowUnderTest {
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    SettingsPagesWindow window;

    WindowUnderTest(SettingsModel& model, const Clock& clock)
        : window(engine, model, clock)
    {
    }
};

TEST_F(SettingsViewTest, EveryPageIsMadeWithoutAWarningAndTheSidebarShowsIt)
{
    signIn();
    ShownView shown(model(), clock);
    for (const SettingsPage page : SettingsPages::allCases()) {
        model().setPage(page);
        QCoreApplication::processEvents();
        EXPECT_NE(findText(shown.view.get(), SettingsPages::subtitle(page)), nullptr)
            << SettingsPages::toRawValue(page).toStdString();
        EXPECT_EQ(shown.warnings.take(), QStringList()) << SettingsPages::toRawValue(page).toStdString();
    }
}

TEST_F(SettingsViewTest, ASidebarRowShowsItsPage)
{
    ShownView shown(model(), clock);
    click(buttonAround(findText(shown.view.get(), QStringLiteral("Cursor"))));
    EXPECT_EQ(model().page(), SettingsPage::Cursor);
    EXPECT_NE(findText(shown.view.get(), SettingsPages::subtitle(SettingsPage::Cursor)), nullptr);
    EXPECT_EQ(shown.warnings.take(), QStringList());
}

TEST_F(SettingsViewTest, ASwitchShowsTheModelAndAClickWritesTheSetting)
{
    ShownView shown(model(), clock);
    QQuickItem* row = rowAround(findText(shown.view.get(), QStringLiteral("Quick peek on notch hover")));
    ASSERT_NE(row, nullptr);
    QQuickItem* toggle = nullptr;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        if (!toggle && item->property("isOn").isValid())
            toggle = item;
        for (QQuickItem* child : item->childItems())
            look(child);
    };
    look(row);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("isOn").toBool());
    click(toggle);
    EXPECT_FALSE(model().quickPeekOnHover());
    EXPECT_FALSE(settings.quickPeekOnHover());
    EXPECT_FALSE(toggle->property("isOn").toBool());
}

TEST_F(SettingsViewTest, TheBackButtonAndTheAccountCardCallTheirActions)
{
    int backs = 0;
    model().setOnBack([&backs] { ++backs; });
    ShownView shown(model(), clock);
    click(buttonAround(findText(shown.view.get(), QStringLiteral("Back"))));
    EXPECT_EQ(backs, 1);
    click(buttonAround(findText(shown.view.get(), model().accountLabel())));
    EXPECT_EQ(calls.count(QStringLiteral("account menu")), 1);
}

// A custom connector that failed says why in its row's tooltip; one that
// works has none.
TEST_F(SettingsViewTest, ACustomConnectorsFailureIsItsRowsTooltip)
{
    signIn();
    model().setPage(SettingsPage::Integrations);
    const auto connector = [](const char* name, const char* slug) {
        return CustomConnector { QUuid::createUuid(), QString::fromLatin1(name), QString::fromLatin1(slug),
            CustomConnector::Url { QUrl(QStringLiteral("https://example.com/mcp")) }, false };
    };
    const QString why = QStringLiteral("This server doesn't speak streamable HTTP.");
    model().localChanged({ connector("Old Server", "mcp_old_server"), connector("Tickets", "mcp_tickets") },
        { { QStringLiteral("mcp_old_server"), QStringLiteral("Old Server"), { LocalToolStatus::Failed { why } }, {} },
            { QStringLiteral("mcp_tickets"), QStringLiteral("Tickets"), { LocalToolStatus::Ready {} }, {} } },
        std::nullopt);
    ShownView shown(model(), clock);
    const auto rowOf = [&shown](const QString& name) {
        QQuickItem* item = findText(shown.view.get(), name);
        while (item && !item->property("hoverKey").isValid())
            item = item->parentItem();
        return item;
    };
    ASSERT_NE(rowOf(QStringLiteral("Old Server")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("Old Server"))->property("tooltip").toString(), why);
    ASSERT_NE(rowOf(QStringLiteral("Tickets")), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("Tickets"))->property("tooltip").toString(), QString());
    EXPECT_EQ(shown.warnings.take(), QStringList());
}

// A setting the assistant names, in the open window: the page is switched
// to it and glides until its row is in sight, and the point the companion
// flies to lies on that row, whether the row was in sight at once or far
// down the page.
TEST_F(SettingsViewTest, AHighlightedSettingsPointLiesOnItsRowInTheWindow)
{
    using namespace std::chrono_literals;
    const struct {
        SettingID setting;
        QString title;
    } cases[] = {
        { SettingID::QuickPeek, QStringLiteral("Quick peek on notch hover") },
        { SettingID::ForgetEverything, QStringLiteral("Forget everything") },
    };
    WindowUnderTest opened(model(), clock);
    opened.window.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.title.toStdString());
        model().setPage(SettingsPage::Voice);
        QTest::qWait(20);
        model().highlight(shown.setting);
        QTest::qWait(20);
        clock.advance(1s);
        ASSERT_TRUE(waitUntil([&] { return model().pointTarget(shown.setting).has_value(); }, 2s));
        QQuickItem* row = rowAround(findText(opened.window.contentItem(), shown.title));
        ASSERT_NE(row, nullptr);
        const QRectF onScene = row->mapRectToScene(QRectF(QPointF(), row->size()));
        const QPointF point = *model().pointTarget(shown.setting);
        EXPECT_TRUE(onScene.contains(point)) << point.x() << ", " << point.y();
        EXPECT_TRUE(QRectF(QPointF(), opened.window.size()).contains(point)) << point.x() << ", " << point.y();
    }
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// The first shown item under `item` whose `name` property reads `value`.
QQuickItem* itemWith(QQuickItem* item, const char* name, const QVariant& value)
{
    if (item->property(name) == value && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = itemWith(child, name, value))
            return found;
    }
    return nullptr;
}

// The rings under `item`, shown or not: each one is painted, and holds its
// picture and its glow, whether it shows or not.
int ringsUnder(QQuickItem* item)
{
    int rings = qobject_cast<HighlightRing*>(item) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        rings += ringsUnder(child);
    return rings;
}

// A setting that a whole card stands for is ringed around the card, with its
// glow, and the ring pulses unless the desktop asks for less motion. Only
// the highlighted setting has a ring at all.
TEST_F(SettingsViewTest, TheRingAroundACardIsDrawnBeyondTheCard)
{
    using namespace std::chrono_literals;
    WindowUnderTest opened(model(), clock);
    opened.window.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    model().setPage(SettingsPage::Voice);
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = itemWith(opened.window.contentItem(), "setting", QStringLiteral("speech-speed"))); }, 2s))
        << "the voice page shows its speech speed card";
    EXPECT_EQ(ringsUnder(opened.window.contentItem()), 0) << "before any highlight";
    model().highlight(SettingID::SpeechSpeed);
    // Once the window has laid the page out, the card's frame is reported.
    ASSERT_TRUE(waitUntil([&] { return model().pointTarget(SettingID::SpeechSpeed).has_value(); }, 2s))
        << "the highlighted card was never laid out";
    EXPECT_EQ(ringsUnder(opened.window.contentItem()), 1);
    const QRectF onScene = card->mapRectToScene(QRectF(QPointF(), card->size()));
    const QImage picture = opened.window.grabWindow();
    const double scale = picture.width() / double(opened.window.width());
    const auto at = [&](double x, double y) { return picture.pixelColor(int(x * scale), int(y * scale)); };
    const double middle = onScene.center().y();
    // The ring lies 6 beyond the card, its glow further out.
    const QColor page = at(onScene.right() + 30, middle);
    const auto blueness = [](const QColor& colour) { return colour.blue() - colour.red(); };
    for (const double x : { onScene.left() - 6, onScene.right() + 6 }) {
        const QColor ring = at(x, middle);
        EXPECT_GT(blueness(ring), blueness(page) + 60) << ring.name().toStdString() << " on " << page.name().toStdString();
    }
    const QColor glow = at(onScene.right() + 9, middle);
    EXPECT_GT(blueness(glow), blueness(page) + 8) << glow.name().toStdString() << " beside " << page.name().toStdString();
    // The glow is a blur: from the ring's outer edge it fades out a little
    // at each pixel, with no band and no edge, until the page shows.
    QList<int> fade;
    for (int x = int((onScene.right() + 7.5) * scale); x <= int((onScene.right() + 20) * scale); ++x)
        fade.append(blueness(picture.pixelColor(x, int(middle * scale))));
    for (qsizetype i = 1; i < fade.size(); ++i) {
        EXPECT_LE(fade[i], fade[i - 1] + 1) << "pixel " << i << " of the fade " << QDebug::toString(fade).toStdString();
        EXPECT_LE(fade[i - 1] - fade[i], 4) << "pixel " << i << " of the fade " << QDebug::toString(fade).toStdString();
    }
    EXPECT_EQ(fade.last(), blueness(page)) << "the glow is over within 13 points of the ring";

    for (const bool reduces : { false, true }) {
        model().setReducesMotion(reduces);
        model().highlight(SettingID::SpeechSpeed);
        clock.advance(500ms);
        QQuickItem* drawn = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (drawn = card->findChild<HighlightRing*>()) && drawn->isVisible(); }, 2s));
        QTest::qWait(50);
        EXPECT_NEAR(drawn->opacity(), reduces ? 1.0 : 0.35, 0.02) << "reduces motion: " << reduces;
    }
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// What is drawn outside the window, or a text squeezed narrower than a few
// letters, under the item: one line each, naming the item by its text.
QStringList cramped(QQuickItem* item, const QSizeF& window)
{
    QStringList found;
    if (!item->isVisible() || item->opacity() == 0)
        return found;
    const QRectF onScene = item->mapRectToScene(QRectF(QPointF(), item->size()));
    const QString text = item->property("text").toString();
    const QString name = text.isEmpty() ? QString::fromUtf8(item->metaObject()->className()) : text.left(20);
    if (!onScene.isEmpty() && (onScene.left() < -0.5 || onScene.right() > window.width() + 0.5))
        found.append(QStringLiteral("%1 runs from %2 to %3").arg(name).arg(onScene.left()).arg(onScene.right()));
    // A few letters' width, or the whole text where it is shorter.
    const double readable = std::min(item->implicitWidth(), 60.0);
    if (item->inherits("QQuickText") && !text.isEmpty() && item->width() < readable - 0.5)
        found.append(QStringLiteral("%1 squeezed to %2").arg(name).arg(item->width()));
    for (QQuickItem* child : item->childItems())
        found += cramped(child, window);
    return found;
}

// Shrunk to its smallest, the window keeps every page, and the custom
// connector card over its page, inside it and readable, even with a
// connector whose name is 5,000 characters long and whose actions were
// numbered.
TEST_F(SettingsViewTest, AtItsSmallestEveryPageStaysInsideTheWindowAndReadable)
{
    signIn();
    const CustomConnector longName { QUuid::createUuid(), QString(5000, u'W'), QStringLiteral("mcp_long"),
        CustomConnector::Command { QStringLiteral(R"(python3 'my tools.py' --name "a b" $HOME; echo done)"), {} },
        false };
    QList<LocalTool> numbered;
    for (const QString& name : { QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("list"), QStringLiteral("find") })
        numbered.append({ .action = QStringLiteral("MCP_LONG_%1_2").arg(name.toUpper()), .toolName = name });
    QList<LocalTool> plain;
    for (const LocalTool& tool : numbered)
        plain.append({ .action = tool.action.chopped(2), .toolName = QStringLiteral("long_") + tool.toolName });
    model().localChanged({ longName },
        { { QStringLiteral("mcp"), QStringLiteral("Plain"), { LocalToolStatus::Ready {} }, plain },
            { QStringLiteral("mcp_long"), longName.name, { LocalToolStatus::Ready {} }, numbered } },
        std::nullopt);
    WindowUnderTest opened(model(), clock);
    opened.window.resize(SettingsPagesWindow::minimumSize);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    ASSERT_EQ(opened.window.size(), SettingsPagesWindow::minimumSize);

    for (const SettingsPage page : SettingsPages::allCases()) {
        model().setPage(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(cramped(opened.window.contentItem(), opened.window.size()), QStringList())
            << SettingsPages::toRawValue(page).toStdString();
    }
    QQuickItem* row = findText(opened.window.contentItem(), longName.name);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->property("truncated").toBool()) << "the long name is cut short with an ellipsis";
    model().editCustomConnector(longName.id.toString());
    QCoreApplication::processEvents();
    EXPECT_EQ(cramped(opened.window.contentItem(), opened.window.size()), QStringList()) << "the card";
    EXPECT_EQ(model().customCard()->name(), longName.name) << "nothing of the name is lost";
    ASSERT_FALSE(model().customCard()->renamed().isEmpty());
    QQuickItem* renamed = findText(opened.window.contentItem(), model().customCard()->renamed());
    ASSERT_NE(renamed, nullptr);
    EXPECT_TRUE(renamed->isVisible()) << "the card says which actions were numbered";
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// The shown controls of that class under `item`.
QList<QQuickItem*> shownControlsOf(QQuickItem* item, const char* className)
{
    QList<QQuickItem*> found;
    if (!item->isVisible())
        return found;
    if (item->inherits(className))
        found.append(item);
    for (QQuickItem* child : item->childItems())
        found += shownControlsOf(child, className);
    return found;
}

// A screen reader reads every switch of every page as a check box named by
// its row, checked while it is on, and every choice (tile, chip, list row)
// as a radio button, checked and selected while it is chosen; a switch's
// press or toggle turns the setting over.
TEST_F(SettingsViewTest, AScreenReaderReadsEverySwitchAndChoiceWithItsState)
{
    signIn();
    QAccessible::setActive(true);
    WindowUnderTest opened(model(), clock);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    struct Kind {
        const char* className;
        QAccessible::Role role;
        const char* shownState;
        int least;
    };
    for (const Kind& kind : { Kind { "QQuickCheckBox", QAccessible::CheckBox, "isOn", 8 },
             Kind { "QQuickRadioButton", QAccessible::RadioButton, "isSelected", 20 } }) {
        int found = 0;
        for (const SettingsPage page : SettingsPages::allCases()) {
            model().setPage(page);
            QCoreApplication::processEvents();
            for (QQuickItem* control : shownControlsOf(opened.window.contentItem(), kind.className)) {
                ++found;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(face, nullptr);
                const QString name = face->text(QAccessible::Name);
                SCOPED_TRACE(SettingsPages::toRawValue(page).toStdString() + " " + name.toStdString());
                const bool chosen = control->property(kind.shownState).toBool();
                EXPECT_FALSE(name.isEmpty());
                EXPECT_EQ(face->role(), kind.role);
                EXPECT_TRUE(face->state().checkable);
                EXPECT_EQ(face->state().checked, chosen);
                if (kind.role == QAccessible::RadioButton) {
                    EXPECT_EQ(face->state().selected, chosen);
                }
            }
        }
        EXPECT_GE(found, kind.least) << kind.className;
    }

    model().setPage(SettingsPage::General);
    QCoreApplication::processEvents();
    QQuickItem* peek = nullptr;
    for (QQuickItem* toggle : shownControlsOf(opened.window.contentItem(), "QQuickCheckBox")) {
        if (QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name) == u"Quick peek on notch hover")
            peek = toggle;
    }
    ASSERT_NE(peek, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(peek);
    ASSERT_TRUE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().quickPeekOnHover());
    EXPECT_FALSE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(model().quickPeekOnHover()) << "a toggle turns it over once";
    EXPECT_TRUE(face->state().checked);
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// What a screen reader finds named under `item`: every shown accessible
// item's name.
QStringList shownNames(QQuickItem* item)
{
    QStringList names;
    if (!item->isVisible())
        return names;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item))
        names.append(face->text(QAccessible::Name));
    for (QQuickItem* child : item->childItems())
        names += shownNames(child);
    return names;
}

// A shortcut reads with its keys, or with the recorder's prompt while it
// records, and its button names the shortcut it changes or stops recording.
// A desktop where Velkin cannot do everything says so in one line at the
// top of General, read as its row's description; elsewhere the row is not
// there.
TEST_F(SettingsViewTest, TheGeneralPageSaysWhatVelkinCannotDoOnThisDesktop)
{
    desktopLimits = QStringLiteral("In this session I can't see your screen.");
    model().setPage(SettingsPage::General);
    QAccessible::setActive(true);
    WindowUnderTest opened(model(), clock);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    QQuickItem* row = rowAround(findText(opened.window.contentItem(), QStringLiteral("On this desktop")));
    ASSERT_NE(row, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description), *desktopLimits);
}

TEST_F(SettingsViewTest, OnADesktopWhereVelkinDoesEverythingGeneralHasNoSuchLine)
{
    model().setPage(SettingsPage::General);
    WindowUnderTest opened(model(), clock);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    EXPECT_EQ(findText(opened.window.contentItem(), QStringLiteral("On this desktop")), nullptr);
}

TEST_F(SettingsViewTest, AShortcutReadsWithItsKeysOrTheRecordersPromptAndItsButtonNamesIt)
{
    model().setPage(SettingsPage::Shortcuts);
    QAccessible::setActive(true);
    WindowUnderTest opened(model(), clock);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    const QString talk = ShortcutActions::title(ShortcutAction::PushToTalk);
    QStringList caps;
    for (const Modifier modifier : ShortcutBinding::standard(ShortcutAction::PushToTalk).caps())
        caps.append(ModifierKeys::capLabel(modifier));
    const QString keys = caps.join(QStringLiteral(", "));
    const QString prompt = SettingsWords::text(u"shortcuts.listening").value_or(QString());
    QStringList names = shownNames(opened.window.contentItem());
    EXPECT_TRUE(names.contains(keys)) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Change ") + talk)) << names.join(u'|').toStdString();
    EXPECT_FALSE(names.contains(prompt));

    model().startRecording(ShortcutAction::PushToTalk);
    QCoreApplication::processEvents();
    names = shownNames(opened.window.contentItem());
    EXPECT_TRUE(names.contains(prompt)) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Cancel ") + talk)) << names.join(u'|').toStdString();
    EXPECT_FALSE(names.contains(keys));
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// A row that does nothing when pressed reads as a group named by its title
// around its control, and Tab passes it; a row that acts reads as a button.
// The sidebar's pages read as a choice among them, the shown one checked and
// selected, and a screen reader's press on one shows its page.
TEST_F(SettingsViewTest, OnlyRowsThatActAreButtonsAndTheSidebarIsAChoiceOfPages)
{
    signIn();
    model().setPage(SettingsPage::General);
    QAccessible::setActive(true);
    WindowUnderTest opened(model(), clock);
    opened.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened.window));
    const struct {
        const char* name;
        QString title;
        QAccessible::Role role;
    } rows[] = {
        { "a row with a switch", QStringLiteral("Quick peek on notch hover"), QAccessible::Grouping },
        { "a row with a button", QStringLiteral("Forget everything"), QAccessible::Grouping },
        { "a row that opens something", QStringLiteral("Replay the welcome tour"), QAccessible::Button },
    };
    for (const auto& expected : rows) {
        SCOPED_TRACE(expected.name);
        QQuickItem* row = rowAround(findText(opened.window.contentItem(), expected.title));
        ASSERT_NE(row, nullptr);
        QQuickItem* reads = expected.role == QAccessible::Button ? buttonAround(row) : row;
        ASSERT_NE(reads, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(reads);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), expected.role);
        EXPECT_EQ(face->text(QAccessible::Name), expected.title);
        EXPECT_EQ(reads->activeFocusOnTab(), expected.role == QAccessible::Button);
    }

    const auto pages = [&opened] {
        QList<QQuickItem*> found;
        for (QQuickItem* control : shownControlsOf(opened.window.contentItem(), "QQuickRadioButton")) {
            if (control->property("page").isValid())
                found.append(control);
        }
        return found;
    };
    ASSERT_GE(pages().size(), 5);
    QAccessibleInterface* cursor = nullptr;
    for (const SettingsPage shown : { SettingsPage::General, SettingsPage::Cursor }) {
        SCOPED_TRACE(SettingsPages::toRawValue(shown).toStdString());
        if (cursor) {
            cursor->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            EXPECT_EQ(model().page(), shown);
        }
        for (QQuickItem* row : pages()) {
            const QString page = row->property("page").toString();
            SCOPED_TRACE(page.toStdString());
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
            const bool chosen = page == SettingsPages::toRawValue(shown);
            EXPECT_EQ(face->role(), QAccessible::RadioButton);
            EXPECT_EQ(face->text(QAccessible::Name), SettingsPages::title(*SettingsPages::fromRawValue(page)));
            EXPECT_EQ(face->state().checked, chosen);
            EXPECT_EQ(face->state().selected, chosen);
            if (page == SettingsPages::toRawValue(SettingsPage::Cursor))
                cursor = face;
        }
        ASSERT_NE(cursor, nullptr);
    }
    EXPECT_EQ(opened.warnings.take(), QStringList());
}

// Every language's own name is drawn in the pinned font or a sans face for
// its script: none shows an empty box, and none comes out in a serif face in
// the list of sans names.
TEST(SettingsLanguageNamesTest, EveryNativeNameHasASansGlyphForEachLetter)
{
    ensureQuickApplication();
    QFont font(QString::fromUtf16(PinnedFont::family));
    font.setPixelSize(22);
    QStringList missing;
    QStringList serif;
    for (const Language& language : LanguageCatalog::languages()) {
        QTextLayout layout(language.native, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QString family = run.rawFont().familyName();
            if (run.glyphIndexes().contains(0))
                missing.append(QStringLiteral("%1 (%2)").arg(language.name, family));
            if (family.contains(QStringLiteral("Serif")))
                serif.append(QStringLiteral("%1 (%2)").arg(language.name, family));
        }
    }
    EXPECT_EQ(missing, QStringList()) << "languages drawn with an empty box";
    EXPECT_EQ(serif, QStringList()) << "languages drawn in a serif face";
}

// A name written right to left starts at the tile's leading edge like the
// others.
TEST_F(SettingsViewTest, ARightToLeftLanguageNameIsAlignedLikeTheOthers)
{
    ShownView shown(model(), clock);
    model().setPage(SettingsPage::Dictation);
    for (const QString& query : { QStringLiteral("Arabic"), QStringLiteral("Hebrew"), QStringLiteral("Greek") }) {
        model().setLanguageQuery(query);
        QCoreApplication::processEvents();
        const Language language = LanguageCatalog::matches(query).first();
        QQuickItem* native = findText(shown.view.get(), language.native);
        ASSERT_NE(native, nullptr) << query.toStdString();
        EXPECT_EQ(native->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft)) << query.toStdString();
    }
    EXPECT_EQ(shown.warnings.take(), QStringList());
}

// A still picture of a page longer than the window brings the setting it is
// asked to show, with its section, into sight; otherwise it shows the page's
// top.
TEST_F(SettingsViewTest, AStillPageBringsTheSettingItShowsIntoSight)
{
    model().setDrawsStatically(true);
    model().setPage(SettingsPage::Dictation);
    const QStringList words { QStringLiteral("Velkin"), QStringLiteral("Fernsby"), QStringLiteral("HeyWozzle") };
    for (const QString& word : words) {
        model().setNewWord(word);
        model().addWord();
    }
    ShownView shown(model(), clock);
    QQuickWindow window;
    window.resize(1000, 700);
    shown.view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto inSight = [&](const QString& text) {
        QQuickItem* item = findText(shown.view.get(), text);
        if (!item)
            return false;
        const QRectF onScene = item->mapRectToScene(QRectF(QPointF(), item->size()));
        return onScene.top() >= 0 && onScene.bottom() <= window.height();
    };
    const QString subtitle = SettingsPages::subtitle(SettingsPage::Dictation);
    EXPECT_TRUE(inSight(subtitle));
    EXPECT_FALSE(inSight(words.first())) << "the words lie below the still page's bottom edge";

    shown.view->setProperty("stillShows", QStringLiteral("custom-words"));
    QCoreApplication::processEvents();
    for (const QString& word : words)
        EXPECT_TRUE(inSight(word)) << word.toStdString();
    EXPECT_FALSE(inSight(subtitle));
    EXPECT_EQ(shown.warnings.take(), QStringList());
}

TEST(SettingsSnapshotsTest, ThePicturesAreWrittenInOrderAtTheirSizes)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QTemporaryDir folder;
    const QString into = folder.filePath(QStringLiteral("new/sets"));
    const QStringList written = SettingsSnapshots::render(engine, into);
    EXPECT_EQ(warnings.take(), QStringList());

    QStringList names;
    for (const QString& path : written)
        names.append(QFileInfo(path).completeBaseName());
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("s1-general"), QStringLiteral("s2-voice"), QStringLiteral("s3-microphone"),
            QStringLiteral("s4-dictation"), QStringLiteral("s5-shortcuts"), QStringLiteral("s6-cursor"),
            QStringLiteral("s7-agents"), QStringLiteral("s8-integrations"), QStringLiteral("s1b-general-update-and-links"),
            QStringLiteral("s2b-voice-coral-fast"), QStringLiteral("s2c-voice-setting-highlight"),
            QStringLiteral("s3b-microphone-devices"), QStringLiteral("s4b-dictation-french-words"),
            QStringLiteral("s6b-cursor-yellow"), QStringLiteral("s5b-shortcuts-recording"),
            QStringLiteral("s8b-integrations-connected"), QStringLiteral("s8w-integrations-wide-window"),
            QStringLiteral("s8c-integrations-signed-out"), QStringLiteral("s8d-integrations-custom-connectors"),
            QStringLiteral("s8e-custom-connector-add"), QStringLiteral("s8f-custom-connector-edit-command"),
            QStringLiteral("s8g-obsidian-card"), QStringLiteral("s8h-obsidian-card-no-list"),
            QStringLiteral("h9-settings-page") }));
    ASSERT_EQ(written.size(), 24);
    EXPECT_EQ(QImage(written[16]).size(), QSize(3296, 1896));
    // The card over the dimmed page: the page around it is darker than the
    // page itself, the sidebar is not dimmed.
    const QImage adding(written[19]);
    EXPECT_LT(adding.pixelColor(2 * (24 + 300), 2 * (24 + 690)).lightness(), QColor(0x1E, 0x1E, 0x1E).lightness());
    EXPECT_EQ(adding.pixelColor(2 * (24 + 100), 2 * (24 + 690)), QColor(0x1C, 0x1C, 0x1B));

    const QImage general(written.first());
    ASSERT_EQ(general.size(), QSize(2604, 1518));
    // Home's settings page is the settings window on that page.
    EXPECT_EQ(QImage(written.last()), general);
    // The grey ground in the margin, cut corners showing it; the sidebar and
    // the page's colours inside.
    EXPECT_EQ(general.pixelColor(10, 10), QColor(0x4F, 0x4F, 0x4F));
    EXPECT_EQ(general.pixelColor(49, 49), QColor(0x4F, 0x4F, 0x4F));
    EXPECT_EQ(general.pixelColor(2 * (24 + 100), 2 * (24 + 690)), QColor(0x1C, 0x1C, 0x1B));
    EXPECT_EQ(general.pixelColor(2 * (24 + 229) + 1, 2 * (24 + 400)), QColor(0x2E, 0x2E, 0x2D));
    EXPECT_EQ(general.pixelColor(2 * (24 + 300), 2 * (24 + 690)), QColor(0x1E, 0x1E, 0x1E));
    // The General row is selected.
    EXPECT_EQ(general.pixelColor(2 * (24 + 200), 2 * (24 + 174)), QColor(0x3E, 0x3E, 0x3D));
}

} // namespace
} // namespace velkin
