/*
 * Works through one record shared by the whole process: the first instance hides the visible
 * windows and notes the focused one, and the last to go puts both back, so instances in between
 * only count.
 */
#include "Capture/OwnWindowsHidden.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWindow>

namespace velkin {

namespace {

struct Hidden {
    int holders = 0;
    QList<QPointer<QWindow>> windows;
    QPointer<QWindow> focused;
};

Hidden& hidden()
{
    static Hidden state;
    return state;
}

} // namespace

OwnWindowsHidden::OwnWindowsHidden()
{
    Hidden& state = hidden();
    if (state.holders++ > 0)
        return;
    state.focused = QGuiApplication::focusWindow();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // A window that is already hidden is not listed, so the destructor cannot bring up one
        // that was not on screen before.
        if (window->isVisible()) {
            state.windows.append(window);
            window->setVisible(false);
        }
    }
}

OwnWindowsHidden::~OwnWindowsHidden()
{
    Hidden& state = hidden();
    if (--state.holders > 0)
        return;
    for (const QPointer<QWindow>& window : std::as_const(state.windows)) {
        // The pointer is null when its window was deleted in the meantime.
        if (window)
            window->setVisible(true);
    }
    if (state.focused && state.focused->isVisible())
        state.focused->requestActivate();
    state.windows.clear();
    state.focused.clear();
}

bool OwnWindowsHidden::hidesAny() const
{
    return !hidden().windows.isEmpty();
}

} // namespace velkin
