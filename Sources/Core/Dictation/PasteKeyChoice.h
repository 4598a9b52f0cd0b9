#pragma once

#include "Core/Computer/KeyCombo.h"

#include <QString>
#include <QtGlobal>

// Which key pastes: the one that types "v" in the user's layout (with the
// shortcut modifier held), so that layouts which move V still paste.
namespace velkin::PasteKeyChoice {

// The V key of a US keyboard.
inline constexpr quint16 fallback = 9;

// The smallest key code whose text equals `typing` exactly; `fallback` when
// none does.
quint16 keyCode(const QString& typing, const KeyCombo::Layout& layout);

} // namespace velkin::PasteKeyChoice
