#pragma once

#include <QtGlobal>

namespace velkin {

// Moves this process into shared memory of its own (a System V IPC
// namespace, as in a container), where no segment may be larger than
// `largest` bytes (the kernel's shmmax): an X server started by the process
// from then on shares that memory and that limit, one started before cannot
// attach what the process makes. Throws TestEnvironmentError where the
// system refuses (it needs root, or a user namespace).
void limitSharedMemory(qsizetype largest);

} // namespace velkin
