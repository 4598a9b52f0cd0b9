#pragma once

#include "Core/Memory/MemoryFiles.h"
#include "Core/Wozzles/WozzleProfile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The texts that steer the agent program: the rules every agent shares, the
// per-agent file, the shared memory block, and the prefaces of a resumed run
// whose rules or memory changed since its last message.
namespace velkin::WozzleInstructions {

// The shared rules, one line feed after every line. They name the PDF helper
// by `pdfHelper`, its full path: the agent program runs commands in a login
// shell, whose profile sets a search path of its own.
QString global(const QString& pdfHelper);

// The agent's own `AGENTS.md`: who it is and its job, then its memory file
// when that has any text (`memory` is absent when there is no file), cut at
// a line end to the memory rules' limit for an agent's memory.
QString wozzle(const WozzleProfile& profile, const std::optional<QString>& memory);

// What is known about the user, what they work on now and the notes of their
// first-run interview, each under a heading when it has any text; the empty
// string when nothing is known.
QString sharedMemory(const MemoryFiles& memory, const QStringList& notes);

// Put before the prompt when the shared rules changed; repeats them whole.
QString rulesChangedPreface(const QString& rules);
// Put before the prompt when the shared memory block changed.
QString memoryChangedPreface(const QString& shared);

} // namespace velkin::WozzleInstructions
