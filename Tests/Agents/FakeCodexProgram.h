#pragma once

#include "Agents/CodexEngine.h"

#include <QString>

#include <memory>
#include <optional>

namespace velkin {

// The scripted stand-in for the agent program (data/fake-codex): the prompt's
// first word picks what it does ("complete", "wait" until a file named
// "release" appears in its folder, "tree" of processes that ignore
// interrupts, "background": a process left in its group outside its parent
// chain, "garbage" output, "exit" at once, "computer": list the apps through
// the velkin-computer its configuration names).
namespace FakeCodexProgram {

QString path();

// An engine that starts it with a quick staged stop, its home under `home`.
std::unique_ptr<CodexEngine> engine(const QString& home, std::optional<QString> computerSocket = std::nullopt);

// Whether the process lives (a zombie counts as gone).
bool isAlive(qint32 pid);

// The living processes of a process group, as /proc lists them.
QList<qint64> groupMembers(qint32 group);

} // namespace FakeCodexProgram

} // namespace velkin
