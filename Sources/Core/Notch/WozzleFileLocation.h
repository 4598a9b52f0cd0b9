#pragma once

#include <QString>

#include <optional>

// Where a file an agent named lies on disk. The name comes from the agent's
// own output, so it is trusted only as far as the agent's folder: the folder
// and the file are resolved with every link followed, and a file that then
// lies outside the folder (through "..", an absolute path or a link) counts
// as missing. Reads file system metadata only.
namespace velkin::WozzleFileLocation {

// The file's real path when it exists inside the real folder `folderPath`
// (absolute); `relativePath` is relative to that folder.
std::optional<QString> resolve(const QString& folderPath, const QString& relativePath);

} // namespace velkin::WozzleFileLocation
