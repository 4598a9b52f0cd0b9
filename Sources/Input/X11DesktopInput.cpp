#include "Input/X11DesktopInput.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/Clock.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/VirtualKeyCodes.h"
#include "Desktop/X11Unavailable.h"

#include <QCoreApplication>
#include <QCursor>

#include <utility>

namespace velkin {

namespace {

// How long a release that the server has seen may take to reach this
// process; a suspected lost release is dropped only after that.
constexpr std::chrono::milliseconds releaseArrival { 100 };

// Buttons 4 to 7 are the wheel's steps.
bool isWheel(quint32 button)
{
    return button >= 4 && button <= 7;
}

QPointF globalPoint(QPoint desktopPoint)
{
    return CoordinateMapper::globalFromDesktop(QPointF(desktopPoint), DesktopScreens::primaryFrame());
}

} // namespace

X11DesktopInput::X11DesktopInput(Dependencies dependencies, QObject* parent)
    : DesktopInput(parent)
    , m_dependencies(dependencies)
{
    m_lostReleaseCheck.setSingleShot(true);
    m_lostReleaseCheck.setInterval(releaseArrival);
    connect(&m_lostReleaseCheck, &QTimer::timeout, this, &X11DesktopInput::dropLostReleases);
}

X11DesktopInput::~X11DesktopInput() = default;

bool X11DesktopInput::open()
{
    if (m_listener)
        return true;
    try {
        const std::shared_ptr<X11Connection> connection = X11Connection::ofApplication();
        m_keyboard = std::make_unique<X11Keyboard>(connection);
        m_listener = std::make_unique<XInput2Listener>(connection, [this](const auto& event) { handle(event); });
    } catch (const X11Unavailable& error) {
        m_keyboard.reset();
        m_unavailableReason = error.message();
        return false;
    }
    m_unavailableReason.clear();
    return true;
}

Modifiers X11DesktopInput::modifierKeys()
{
    return m_keyboard ? m_keyboard->modifierKeys() : Modifiers();
}

void X11DesktopInput::handle(const XInput2Listener::RawEvent& event)
{
    using Kind = XInput2Listener::RawEvent::Kind;
    switch (event.kind) {
    case Kind::KeyPress:
    case Kind::KeyRelease:
        handleKey(event.detail, event.kind == Kind::KeyPress);
        break;
    case Kind::ButtonPress:
        if (event.detail == 1)
            handleLeftButtonPress();
        if (!isWheel(event.detail))
            Q_EMIT buttonPressed();
        break;
    case Kind::ButtonRelease:
        if (event.detail == 1)
            handleLeftButtonRelease();
        break;
    case Kind::OwnWindowButtonPress:
        // The raw press of the same click came first.
        if (event.detail == 1)
            m_leftPressIsOwn = true;
        break;
    }
}

void X11DesktopInput::handleKey(quint32 keyCode, bool isPress)
{
    const X11Keyboard::Key key = m_keyboard->key(keyCode);
    if (key.modifier) {
        if (isPress ? m_held.press(quint8(keyCode), *key.modifier) : m_held.release(quint8(keyCode)))
            Q_EMIT modifiersChanged(m_held.flags());
        if (m_held.holdsOtherThan(quint8(keyCode)))
            suspectLostReleases();
        return;
    }
    if (!isPress || key.isOtherModifier)
        return;
    const quint16 code = key.virtualKeyCode.value_or(VirtualKeyCodes::unknown);
    const bool isOwn = m_dependencies.postedKeys.claim(code, m_dependencies.clock.now());
    Q_EMIT keyPressed(code, m_held.flags(), isOwn ? QCoreApplication::applicationPid() : 0);
}

void X11DesktopInput::suspectLostReleases()
{
    if (m_lostReleaseCheck.isActive())
        return;
    m_suspects = m_held.suspects(m_keyboard->keysDown());
    if (!m_suspects.isEmpty())
        m_lostReleaseCheck.start();
}

void X11DesktopInput::dropLostReleases()
{
    if (m_held.dropUnchanged(std::exchange(m_suspects, {})))
        Q_EMIT modifiersChanged(m_held.flags());
}

void X11DesktopInput::handleLeftButtonPress()
{
    // Until the press reaches one of the application's windows, if it does.
    m_leftPressIsOwn = false;
}

void X11DesktopInput::handleLeftButtonRelease()
{
    // A click in one of the application's own windows is none of the
    // desktop's business, nor is the end of a drag that began in one (a
    // window's edge dragged out, the pointer running ahead of it), which that
    // window gets. Whose window the click reached is what counts, not which
    // window X's stacking puts at the point: under Xwayland another
    // program's X window stacked above home there may not be on the screen.
    // Click-through windows never get the press.
    if (std::exchange(m_leftPressIsOwn, false))
        return;
    // Where the pointer is now, as when the platform reports a click.
    Q_EMIT leftButtonReleased(globalPoint(QCursor::pos()));
}

} // namespace velkin
