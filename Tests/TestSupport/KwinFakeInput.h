#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <linux/input-event-codes.h>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace velkin {

// Input as a user gives it to a KDE Plasma Wayland session: KWin's fake
// input device (org_kde_kwin_fake_input), whose keys and pointer go through
// KWin's own input handling as a keyboard's and a mouse's do: its global
// shortcuts first, then whichever surface has the keyboard or lies under
// the pointer, native Wayland or Xwayland's. KwinSession lets the tests use
// it. Keys are the kernel's key codes (KEY_LEFTCTRL, KEY_A). Connected once
// the constructor returns (or it throws TestEnvironmentError); each call
// returns once KWin has handled what it sent.
class KwinFakeInput {
public:
    // `waylandDisplay` is the compositor's socket, a full path.
    explicit KwinFakeInput(const QString& waylandDisplay);
    ~KwinFakeInput();
    KwinFakeInput(const KwinFakeInput&) = delete;
    KwinFakeInput& operator=(const KwinFakeInput&) = delete;

    // Presses `keys` in their order, and holds them.
    void press(const QList<quint32>& keys);
    // Lets go of `keys`, the last first.
    void release(const QList<quint32>& keys);
    // Types `text` (Latin letters, digits and spaces) on a US keyboard,
    // then Return when `thenReturn`.
    void type(const QString& text, bool thenReturn);
    // A left click at `point` of the desktop.
    void click(QPoint point);

private:
    void key(quint32 code, bool down);
    // Returns once KWin has handled every request sent so far.
    void sync();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    org_kde_kwin_fake_input* m_input = nullptr;
};

} // namespace velkin
