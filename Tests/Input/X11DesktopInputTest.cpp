#include "Input/X11DesktopInput.h"

#include "Collector.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/VirtualKeyCodes.h"
#include "Desktop/XTestPoster.h"
#include "Desktop/XkbKeymap.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/X11Keyboard.h"
#include "TestSupport/RunAsync.h"
#include "X11Fixture.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QScopeGuard>

#include <xcb/xinput.h>

#include <cstdlib>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

// A window of the application itself, counting the clicks it gets.
class OwnWindow final : public QRasterWindow {
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

class X11DesktopInputTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(monitor.start()) << input.unavailableReason().toStdString();
    }

    // Presses and releases a key through the XTest poster on a connection
    // of the test's own, as the application does when it acts for the user.
    void post(quint16 virtualKeyCode)
    {
        const auto connection = X11Connection::open(server().display().toUtf8());
        ASSERT_TRUE(connection);
        XTestPoster poster({ connection, postedKeys, clock });
        ASSERT_TRUE(poster.key(virtualKeyCode, 0));
        // A round trip: the server has handled both when it answers.
        std::free(xcb_get_input_focus_reply(connection->get(), xcb_get_input_focus(connection->get()), nullptr));
    }

    SystemClock clock;
    SystemSleeper sleeper;
    PostedKeys postedKeys;
    X11DesktopInput input { { clock, postedKeys } };
    GlobalHotkeyMonitor monitor { { input, clock, sleeper, QCoreApplication::applicationPid() } };
};

} // namespace

TEST_F(X11DesktopInputTest, HoldingControlAndAltPressesAndReleasesTheTalkChord)
{
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    xdotool({ QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"), QStringLiteral("alt"),
              QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("keyup"), QStringLiteral("ctrl") });
    ASSERT_TRUE(heldKeys.waitFor(4));
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }));
    EXPECT_EQ(heldKeys.items(), QList<HeldKeys>({ { Modifier::Control }, { Modifier::Control | Modifier::Option },
                                                  { Modifier::Control }, {} }));
}

// The default bindings pressed on a US layout as a user would, by the keys'
// own names, do what they should and start nothing else: talk with Control
// and the left Alt; text mode with two taps of Control; dictate by holding
// Control and Super, hands-free by tapping them twice; and Control with the
// right Alt, the open-Home chord, holds neither the talk nor the dictation
// chord.
TEST_F(X11DesktopInputTest, TheDefaultBindingsAreReachableOnAUSKeyboardAndNoneStartsAnother)
{
    Collector talk(monitor.events());
    Collector doubleTaps(monitor.doubleTaps());
    Collector dictation(monitor.dictationEvents());
    Collector heldKeys(monitor.heldKeys());
    const auto press = [this](const char* keys) { xdotool(QString::fromLatin1(keys).split(u' ')); };

    // xdotool also presses the first key of the modifier a key belongs to:
    // for the right Alt that is the left Alt, unless the left Alt leaves Mod1
    // while the right one is pressed. Velkin reads keys by their symbols, so
    // the modifier map does not change what it sees.
    const auto xmodmap = [this](const char* change) {
        server().run(QStringLiteral("xmodmap"), { QStringLiteral("-e"), QString::fromLatin1(change) });
    };
    {
        xmodmap("remove mod1 = Alt_L");
        const auto restore = qScopeGuard([&] { xmodmap("add mod1 = Alt_L"); });
        press("keydown Control_L keydown Alt_R sleep 0.4 keyup Alt_R keyup Control_L");
        ASSERT_TRUE(runUntil([&heldKeys] { return heldKeys.items().contains(HeldKeys { Modifier::Control | Modifier::Command }); }))
            << ::testing::PrintToString(heldKeys.items());
        runFor(600ms);
        EXPECT_EQ(talk.count(), 0);
        EXPECT_EQ(dictation.count(), 0);
    }

    press("keydown Control_L keydown Alt_L sleep 0.4 keyup Alt_L keyup Control_L");
    ASSERT_TRUE(talk.waitFor(2));
    EXPECT_EQ(talk.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }));

    press("key --delay 100 Control_L Control_L");
    EXPECT_TRUE(doubleTaps.waitFor(1));

    press("keydown Control_L keydown Super_L sleep 0.4 keyup Super_L keyup Control_L");
    ASSERT_TRUE(dictation.waitFor(2));
    EXPECT_EQ(dictation.items(), QList<DictationKeyEvent>({ DictationKeyEvent::HoldPressed, DictationKeyEvent::HoldReleased }));

    press("key --delay 100 Control_L+Super_L Control_L+Super_L");
    EXPECT_TRUE(runUntil([&dictation] { return dictation.items().contains(DictationKeyEvent::HandsFree); }));
    runFor(600ms);
    EXPECT_EQ(talk.count(), 2);
}

TEST_F(X11DesktopInputTest, AModifierWhoseReleaseWasLostIsDroppedAtTheNextChange)
{
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    // Alt goes down, as far as the listener knows, and never up: the server
    // never had it down.
    const auto connection = X11Connection::ofApplication();
    xcb_input_raw_key_press_event_t press {};
    press.response_type = XCB_GE_GENERIC;
    press.extension = xcb_get_extension_data(connection->get(), &xcb_input_id)->major_opcode;
    press.event_type = XCB_INPUT_RAW_KEY_PRESS;
    press.detail = *XkbKeymap::read(connection->get()).keyNamed("LALT");
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result);

    xdotool({ QStringLiteral("keydown"), QStringLiteral("ctrl") });
    ASSERT_TRUE(heldKeys.waitFor(3));
    xdotool({ QStringLiteral("keyup"), QStringLiteral("ctrl") });
    ASSERT_TRUE(heldKeys.waitFor(4));
    deliver();
    EXPECT_EQ(heldKeys.items(), QList<HeldKeys>({ { Modifier::Option }, { Modifier::Control | Modifier::Option },
                                                  { Modifier::Control }, {} }));
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }))
        << "the talk chord does not stay pressed";
}

TEST_F(X11DesktopInputTest, TwoQuickTapsOfControlAreOneDoubleTap)
{
    Collector doubleTaps(monitor.doubleTaps());
    Collector tripleTaps(monitor.tripleTaps());
    xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("ctrl"), QStringLiteral("ctrl") });
    ASSERT_TRUE(doubleTaps.waitFor(1));
    // Long enough for a second one to fall due, were there one.
    runFor(600ms);
    EXPECT_EQ(doubleTaps.count(), 1);
    EXPECT_EQ(tripleTaps.count(), 0);
}

TEST_F(X11DesktopInputTest, AClickIsReportedOnceAtItsGlobalPointUnlessItIsInOrDraggedFromAnOwnWindow)
{
    GlobalClickMonitor clicks({ input });
    ASSERT_TRUE(clicks.start());
    Collector points(clicks.clicks());

    OwnWindow window;
    window.setGeometry(300, 300, 200, 200);
    window.show();
    ASSERT_TRUE(runUntil([&] { return window.isExposed(); }));
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("400"), QStringLiteral("click"), QStringLiteral("1") });
    // The desktop's copy of a click comes before the window's own.
    ASSERT_TRUE(runUntil([&] { return window.releases == 1; }));
    // A drag out of the window ends in it, wherever the pointer is let go.
    xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&] { return window.presses == 2; }));
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("mouseup"),
        QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&] { return window.releases == 2; }));

    xdotool({ QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("3"),
              QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(points.waitFor(1));
    deliver();
    // The screen is 1920 x 1080; y counts up from its bottom edge.
    EXPECT_EQ(points.items(), QList<QPointF>({ QPointF(100, 880) }));
}

// A click that reaches one of the application's windows is the window's,
// whatever X's stacking puts at the point. Under Xwayland the compositor,
// not X's stacking, decides which window a click reaches: home shown over
// another program's X window that X stacks above it gets the click there.
// Here the same holds on a bare X server by the window holding the pointer,
// under another program's window stacked above it in X.
TEST_F(X11DesktopInputTest, AClickThatReachesAnOwnWindowUnderAnotherProgramsWindowInXIsTheOwnWindows)
{
    GlobalClickMonitor clicks({ input });
    ASSERT_TRUE(clicks.start());
    Collector points(clicks.clicks());

    OwnWindow window;
    window.setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    window.setGeometry(300, 300, 200, 200);
    window.show();
    ASSERT_TRUE(runUntil([&] { return window.isExposed(); }));

    const auto other = X11Connection::open(server().display().toUtf8());
    ASSERT_TRUE(other);
    xcb_connection_t* connection = other->get();
    const xcb_window_t above = xcb_generate_id(connection);
    const quint32 overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, above, other->root(), 250, 250, 300, 300, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(connection, above);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    ASSERT_TRUE(window.setMouseGrabEnabled(true));

    xdotool({ QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("400"), QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&] { return window.releases == 1; })) << "the click reached the application's window";
    window.setMouseGrabEnabled(false);
    // A click elsewhere, reported, shows that the first one was not.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(points.waitFor(1));
    deliver();
    EXPECT_EQ(points.items(), QList<QPointF>({ QPointF(100, 880) }));
}

TEST_F(X11DesktopInputTest, AnEscapeThisProcessPostedIsKnownAsItsOwn)
{
    Collector escapes(monitor.actEscapes());
    Collector dictation(monitor.dictationEvents());
    monitor.setActEscapeArmed(true);
    monitor.setDictationArmed(true);

    post(53);
    xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
    ASSERT_TRUE(dictation.waitFor(2)) << "both Escapes were seen";
    ASSERT_TRUE(escapes.waitFor(1));
    deliver();
    EXPECT_EQ(escapes.count(), 1) << "only the other program's Escape cancels";
}

TEST_F(X11DesktopInputTest, TextThisProcessTypesIsKnownAsItsOwnKeyByKey)
{
    QList<std::pair<quint16, qint64>> presses;
    QObject::connect(&input, &DesktopInput::keyPressed,
                     [&presses](quint16 code, quint64, qint64 source) { presses.append({ code, source }); });
    const auto connection = X11Connection::open(server().display().toUtf8());
    ASSERT_TRUE(connection);
    XTestPoster poster({ connection, postedKeys, clock });
    // "é" is on no key of the US layout: it is typed through a spare key,
    // which has no virtual key code.
    runAsync(poster.type(u"a\né"_qs, sleeper));
    ASSERT_TRUE(runUntil([&] { return presses.size() == 3; }));
    const qint64 own = QCoreApplication::applicationPid();
    EXPECT_EQ(presses, (QList<std::pair<quint16, qint64>> { { 0, own }, { 36, own }, { VirtualKeyCodes::unknown, own } }));
}

TEST_F(X11DesktopInputTest, KeysAreKnownByPositionAndModifiersByWhatTheMapPutsOnThem)
{
    const auto connection = X11Connection::ofApplication();
    X11Keyboard keyboard(connection);
    const XkbKeymap keymap = XkbKeymap::read(connection->get());
    const auto keyAt = [&](const char* name) { return keyboard.key(*keymap.keyNamed(name)); };

    EXPECT_EQ(keyAt("ESC").virtualKeyCode, 53);
    EXPECT_EQ(keyAt("AC01").virtualKeyCode, 0);
    EXPECT_EQ(keyAt("AB04").virtualKeyCode, 9);
    EXPECT_EQ(keyAt("PRSC").virtualKeyCode, std::nullopt) << "no code: an unknown key";
    EXPECT_FALSE(keyAt("PRSC").modifier);
    EXPECT_EQ(keyAt("LCTL").modifier, Modifier::Control);
    EXPECT_EQ(keyAt("RCTL").modifier, Modifier::Control);
    EXPECT_EQ(keyAt("LALT").modifier, Modifier::Option);
    EXPECT_EQ(keyAt("RALT").modifier, Modifier::Command);
    EXPECT_EQ(keyAt("LFSH").modifier, Modifier::Shift);
    EXPECT_EQ(keyAt("LWIN").modifier, Modifier::Function);
    const Modifiers all = Modifier::Control | Modifier::Option | Modifier::Shift | Modifier::Command | Modifier::Function;
    EXPECT_EQ(keyboard.modifierKeys(), all);
    EXPECT_FALSE(keyAt("CAPS").modifier);
    EXPECT_TRUE(keyAt("CAPS").isOtherModifier);
    EXPECT_FALSE(keyAt("AC01").isOtherModifier);

    // Caps lock made a Control key: the new map is read once announced.
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QStringLiteral("ctrl:nocaps") });
    const bool followed = runUntil([&] { return keyAt("CAPS").modifier == Modifier::Control; });
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QString() });
    EXPECT_TRUE(followed);

    // The right Alt made a compose key: the layout has no key for command.
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QStringLiteral("compose:ralt") });
    const bool lost = runUntil([&] { return keyboard.modifierKeys() == (all & ~Modifiers(Modifier::Command)); });
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QString() });
    EXPECT_TRUE(lost);
}
