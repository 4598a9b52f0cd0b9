#pragma once

#include <QString>

namespace velkin {

// The real MCP servers the tests talk to, installed from npm once into a
// cache folder under the build directory (shared by every test program and
// guarded by a lock file, since CTest runs tests side by side).
namespace NpmPeers {

struct Installation {
    // The folder that holds node_modules; empty when they cannot be had.
    QString folder;
    // Why not, for GTEST_SKIP().
    QString reason;
};

Installation ensure();

// A package's file inside the installation.
QString file(const Installation& installation, const QString& relativePath);

} // namespace NpmPeers

} // namespace velkin
