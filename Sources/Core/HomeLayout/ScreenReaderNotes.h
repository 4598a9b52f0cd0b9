#pragma once

#include "Core/HomeLayout/ChatRowMenu.h"

#include <QString>

// What home says to a screen reader of a change it makes away from the
// keyboard, which stays where it was: a short confirmation, or the reply
// that came.
namespace velkin::ScreenReaderNotes {

// A chat opened from its row: "Seeds for spring, opened".
QString chatOpened(const QString& title);

// What a row menu's action did, where nothing else says it; empty for an
// action whose effect the keyboard meets (a rename field, a row gone, the
// delete question).
QString menuActionDone(ChatRowMenu::Action action);

// A connector the user added: "Weather, added".
QString connectorAdded(const QString& name);

} // namespace velkin::ScreenReaderNotes
