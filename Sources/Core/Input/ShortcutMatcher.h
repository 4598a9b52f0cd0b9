#pragma once

#include <QtGlobal>

namespace velkin::ShortcutMatcher {

// The open-Home shortcut: the A key with control and command held and
// neither option nor shift; function, caps lock and other bits don't matter.
bool isHomeShortcut(quint16 keyCode, quint64 flags);

} // namespace velkin::ShortcutMatcher
