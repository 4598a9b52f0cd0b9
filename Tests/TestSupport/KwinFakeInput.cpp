/*
 * Sends keys and clicks to KWin over a Wayland connection of its own. The constructor finds the
 * fake input device among the compositor's globals, binds it and introduces itself; after that,
 * press, release, type and click queue requests and end in sync, a round trip that also reports a
 * lost connection. key only queues, so its callers have to sync.
 */
#include "TestSupport/KwinFakeInput.h"

#include "TestSupport/TestProcess.h"

#include "fake-input-client-protocol.h"

#include <QFile>

#include <wayland-client.h>

#include <cstring>

namespace velkin {

namespace {

// The version whose keyboard_key lets it press keys.
constexpr uint32_t keyboardVersion = 4;

// Runs for each global during the constructor's first round trip, with `data` pointing at m_input.
// The pointer stays null when the device is absent or older than version 4; a newer one is still
// bound as version 4.
void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= keyboardVersion)
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, keyboardVersion));
}

void withdrawn(void*, wl_registry*, uint32_t) { }

// libwayland keeps the pointer to this table rather than a copy, so it has to outlive the
// registry.
const wl_registry_listener registryListener { announced, withdrawn };

// The key that types `letter` on a US keyboard, and whether Shift goes
// with it; 0 where it has none here.
std::pair<quint32, bool> keyOf(QChar letter)
{
    // The kernel numbers the keys of a row one after another, so a letter's place in its row is
    // its offset from the row's first key: d is third in asdfghjkl, which gives KEY_A + 2, or
    // KEY_D. The 0 comes last, as on the keyboard.
    static const char* const rows[] = { "1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm" };
    static const quint32 firsts[] = { KEY_1, KEY_Q, KEY_A, KEY_Z };
    if (letter == u' ')
        return { KEY_SPACE, false };
    const char lower = char(letter.toLower().unicode());
    for (int row = 0; row < 4; ++row) {
        // strchr also finds a string's closing null, so a zero character has to be ruled out or it
        // would count as a key.
        if (const char* found = std::strchr(rows[row], lower); found && lower != 0)
            return { firsts[row] + quint32(found - rows[row]), letter.isUpper() };
    }
    return { 0, false };
}

} // namespace

KwinFakeInput::KwinFakeInput(const QString& waylandDisplay)
{
    m_display = wl_display_connect(QFile::encodeName(waylandDisplay).constData());
    if (!m_display)
        throw TestEnvironmentError("no Wayland compositor at " + waylandDisplay.toStdString());
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &registryListener, &m_input);
    // The compositor announces its globals before it answers the round trip, so one is enough to
    // know whether the device exists.
    wl_display_roundtrip(m_display);
    if (!m_input) {
        // The destructor doesn't run for a constructor that throws, so the connection is closed
        // here.
        wl_registry_destroy(m_registry);
        wl_display_disconnect(m_display);
        throw TestEnvironmentError("the compositor offers no fake input with keys (org_kde_kwin_fake_input 4)");
    }
    org_kde_kwin_fake_input_authenticate(m_input, "Velkin's tests", "to press keys and click as the user does");
    sync();
}

KwinFakeInput::~KwinFakeInput()
{
    org_kde_kwin_fake_input_destroy(m_input);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void KwinFakeInput::press(const QList<quint32>& keys)
{
    for (const quint32 code : keys)
        key(code, true);
    sync();
}

void KwinFakeInput::release(const QList<quint32>& keys)
{
    for (auto code = keys.crbegin(); code != keys.crend(); ++code)
        key(*code, false);
    sync();
}

// Throws at the first character without a key; the letters before it have already been typed.
void KwinFakeInput::type(const QString& text, bool thenReturn)
{
    for (const QChar letter : text) {
        const auto [code, shifted] = keyOf(letter);
        if (code == 0)
            throw TestEnvironmentError("no key types " + QString(letter).toStdString());
        if (shifted)
            key(KEY_LEFTSHIFT, true);
        key(code, true);
        key(code, false);
        if (shifted)
            key(KEY_LEFTSHIFT, false);
        // One letter at a time, as a typist's come: a client reads a burst
        // of keys in one go and may drop the repeats among them.
        sync();
    }
    if (thenReturn) {
        key(KEY_ENTER, true);
        key(KEY_ENTER, false);
    }
    sync();
}

void KwinFakeInput::click(QPoint point)
{
    // The pointer's move is handled before the button goes down, so the press lands on what lies
    // under the new point. Coordinates travel as 24.8 fixed point: 100 is sent as 25600.
    org_kde_kwin_fake_input_pointer_motion_absolute(m_input, wl_fixed_from_int(point.x()), wl_fixed_from_int(point.y()));
    sync();
    org_kde_kwin_fake_input_button(m_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    org_kde_kwin_fake_input_button(m_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    sync();
}

void KwinFakeInput::key(quint32 code, bool down)
{
    org_kde_kwin_fake_input_keyboard_key(m_input, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void KwinFakeInput::sync()
{
    if (wl_display_roundtrip(m_display) < 0)
        throw TestEnvironmentError("the Wayland compositor went away");
}

} // namespace velkin
