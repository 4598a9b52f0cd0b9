#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// The core's key codes (those of KeyCombo and its US layout) as the physical
// keys of a PC keyboard, in Linux input event codes; an X server's key code
// is the event code plus 8.
namespace velkin::KeyTable {

std::optional<quint16> eventCode(quint16 coreCode);

// Every core code of a key that types a character, for the layout map.
const QList<quint16>& characterKeys();

} // namespace velkin::KeyTable
