#pragma once

#include <QString>

namespace velkin::SnapshotMode {

// Renders every snapshot set this build has into `folder`, in the fixed
// order of the sets, and prints each written file's path on standard output,
// one per line. The first failure ends it: "Snapshots failed: " and what
// went wrong are printed, and the files written so far stay. Makes its own
// application object on the offscreen platform, so no display is needed.
// Returns the process's exit status: 0, or 1 after a failure.
int run(int argc, char** argv, const QString& folder);

} // namespace velkin::SnapshotMode
