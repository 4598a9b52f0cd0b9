#pragma once

#include "Core/Contracts/InterviewStatus.h"
#include "Core/Input/ShortcutBinding.h"

#include <QString>

// What the interview card's status pill shows for a status, and whether it
// takes a click or an answer.
namespace velkin::InterviewStatuses {

enum class Icon { Dots, Bars, Mic, Check };

// The answer prompt names the keys of `talk`, the user's own talk shortcut.
QString label(const InterviewStatus& status, const ShortcutBinding& talk);
Icon icon(const InterviewStatus& status);
// Only while the card waits for an answer.
bool acceptsAnswer(const InterviewStatus& status);
// On the answer prompt, and while listening that a click started.
bool respondsToClick(const InterviewStatus& status);

} // namespace velkin::InterviewStatuses
