#pragma once

#include <QString>

// The real protocol peers that tests drive: the npm packages pinned in
// Tests/TestPeers/package.json, installed by scripts/install-deps into one
// cache folder (the CMake setting VELKIN_TEST_PEERS), and the Node.js they
// run on. No test installs anything: a test whose peers are missing skips at
// once with the reason.
namespace velkin::TestPeers {

struct Installation {
    // The folder that holds node_modules; empty when the peers cannot be used.
    QString folder;
    // The Node.js program to run them with.
    QString node;
    // Why not, for GTEST_SKIP().
    QString reason;
};

// The oldest Node.js on which the pinned servers run: they use the global
// crypto object, which Node.js 18 lacks.
inline constexpr int oldestNode = 20;

// A Node.js of at least `oldestNode` (the one scripts/install-deps put in
// the cache folder where the system's is older, else the system's), and the
// folder holds the packages of the current pins.
Installation find();

// A package's file inside the installation ("@scope/package/dist/index.js").
QString file(const Installation& installation, const QString& relativePath);

} // namespace velkin::TestPeers
