#pragma once

#include <QString>

// The real protocol peers that tests drive: the npm packages pinned in
// Tests/TestPeers/package.json, installed by scripts/install-deps into one
// cache folder (the CMake setting VELKIN_TEST_PEERS). No test installs
// anything: a test whose peers are missing skips at once with the reason.
namespace velkin::TestPeers {

struct Installation {
    // The folder that holds node_modules; empty when the peers cannot be used.
    QString folder;
    // Why not, for GTEST_SKIP().
    QString reason;
};

// Node.js is installed and the folder holds the packages of the current pins.
Installation find();

// A package's file inside the installation ("@scope/package/dist/index.js").
QString file(const Installation& installation, const QString& relativePath);

} // namespace velkin::TestPeers
