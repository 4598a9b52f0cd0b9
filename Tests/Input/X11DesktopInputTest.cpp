#include "Input/X11DesktopInput.h"

#include "Collector.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/X11Keyboard.h"
#include "Input/XkbKeymap.h"
#include "X11Fixture.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRasterWindow>

#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <cstdlib>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

// A window of the application itself, counting the clicks it gets.
class OwnWindow final : public QRasterWindow {
public:
    int releases = 0;

protected:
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

    // Presses and releases a key through XTest on a connection of the
    // test's own, as the application does when it acts for the user.
    void postKey(const char* xkbName)
    {
        xcb_connection_t* connection = xcb_connect(server().display().toUtf8().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        const auto key = XkbKeymap::read(connection).keyNamed(xkbName);
        ASSERT_TRUE(key);
        xcb_test_fake_input(connection, XCB_KEY_PRESS, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // A round trip: the server has handled both when it answers.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        xcb_disconnect(connection);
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

TEST_F(X11DesktopInputTest, AModifierWhoseReleaseWasLostIsDroppedAtTheNextChange)
{
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    // Alt goes down, as far as the listener knows, and never up: the server
    // never had it down.
    const X11Display display = X11Display::ofApplication();
    xcb_input_raw_key_press_event_t press {};
    press.response_type = XCB_GE_GENERIC;
    press.extension = xcb_get_extension_data(display.connection, &xcb_input_id)->major_opcode;
    press.event_type = XCB_INPUT_RAW_KEY_PRESS;
    press.detail = *XkbKeymap::read(display.connection).keyNamed("LALT");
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

TEST_F(X11DesktopInputTest, AClickIsReportedOnceAtItsGlobalPointUnlessItIsInAnOwnWindow)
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

    xdotool({ QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("3"),
              QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(points.waitFor(1));
    deliver();
    // The screen is 1920 x 1080; y counts up from its bottom edge.
    EXPECT_EQ(points.items(), QList<QPointF>({ QPointF(100, 880) }));
}

TEST_F(X11DesktopInputTest, AnEscapeThisProcessPostedIsKnownAsItsOwn)
{
    Collector escapes(monitor.actEscapes());
    Collector dictation(monitor.dictationEvents());
    monitor.setActEscapeArmed(true);
    monitor.setDictationArmed(true);

    postedKeys.notePosted(53, clock.now());
    postKey("ESC");
    xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
    ASSERT_TRUE(dictation.waitFor(2)) << "both Escapes were seen";
    ASSERT_TRUE(escapes.waitFor(1));
    deliver();
    EXPECT_EQ(escapes.count(), 1) << "only the other program's Escape cancels";
}

TEST_F(X11DesktopInputTest, KeysAreKnownByPositionAndModifiersByWhatTheMapPutsOnThem)
{
    const X11Display display = X11Display::ofApplication();
    X11Keyboard keyboard(display);
    const XkbKeymap keymap = XkbKeymap::read(display.connection);
    const auto keyAt = [&](const char* name) { return keyboard.key(*keymap.keyNamed(name)); };

    EXPECT_EQ(keyAt("ESC").virtualKeyCode, 53);
    EXPECT_EQ(keyAt("AC01").virtualKeyCode, 0);
    EXPECT_EQ(keyAt("AB04").virtualKeyCode, 9);
    EXPECT_EQ(keyAt("PRSC").virtualKeyCode, std::nullopt) << "no code: an unknown key";
    EXPECT_FALSE(keyAt("PRSC").modifier);
    EXPECT_EQ(keyAt("LCTL").modifier, Modifier::Control);
    EXPECT_EQ(keyAt("RCTL").modifier, Modifier::Control);
    EXPECT_EQ(keyAt("LALT").modifier, Modifier::Option);
    EXPECT_EQ(keyAt("LFSH").modifier, Modifier::Shift);
    EXPECT_EQ(keyAt("LWIN").modifier, Modifier::Function);
    EXPECT_FALSE(keyAt("CAPS").modifier);
    EXPECT_TRUE(keyAt("CAPS").isOtherModifier);
    EXPECT_FALSE(keyAt("AC01").isOtherModifier);

    // Caps lock made a Control key: the new map is read once announced.
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QStringLiteral("ctrl:nocaps") });
    const bool followed = runUntil([&] { return keyAt("CAPS").modifier == Modifier::Control; });
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("-option"), QString() });
    EXPECT_TRUE(followed);
}
