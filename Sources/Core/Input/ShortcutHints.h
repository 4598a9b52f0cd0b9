#pragma once

#include "Core/Input/ShortcutBinding.h"

#include <QString>

// The sentences that name the user's current keys, for the home window, the
// idle caption, the interview and the welcome tour.
namespace velkin::ShortcutHints {

// "Hold Control + Alt to talk": the talk pill of the home composer.
QString talkPill(const ShortcutBinding& binding);
// The empty home page.
QString emptyState(const ShortcutBinding& binding);
// The caption shown while the home window stays idle.
QString idleHint(const ShortcutBinding& binding);
// The interview's status pill.
QString interviewAnswer(const ShortcutBinding& binding);
// The typing step of the welcome tour, given the text-mode binding.
QString typeStepBody(const ShortcutBinding& binding);

} // namespace velkin::ShortcutHints
