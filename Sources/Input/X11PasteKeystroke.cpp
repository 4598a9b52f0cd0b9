/*
 * Finds the key for "v" in the current layout and posts it with Control through an XTestPoster.
 * Both ways to fail, a key the poster refuses and an unavailable X server, end in a logged
 * warning, so the caller gets no result to check.
 */
#include "Input/X11PasteKeystroke.h"

#include "Core/Computer/KeyCombo.h"
#include "Core/Dictation/PasteKeyChoice.h"
#include "Core/Support/Log.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XTestPoster.h"
#include "Input/KeyboardLayoutTable.h"

namespace velkin {

X11PasteKeystroke::X11PasteKeystroke(Dependencies dependencies)
    : m_dependencies(dependencies)
{
}

void X11PasteKeystroke::press()
{
    try {
        // Made anew for each keystroke, so that no connection is kept between presses.
        XTestPoster poster({ X11Connection::ofApplication(), m_dependencies.postedKeys, m_dependencies.clock });
        const quint16 v = PasteKeyChoice::keyCode(QStringLiteral("v"), KeyboardLayoutTable::current(true));
        if (!poster.key(v, KeyCombo::flag(KeyCombo::Modifier::Control)))
            qCWarning(Log::input()) << "No paste keystroke: the keyboard has no Control or V key.";
    } catch (const X11Unavailable& error) {
        qCWarning(Log::input()).noquote() << QStringLiteral("No paste keystroke: ") + error.message();
    }
}

} // namespace velkin
