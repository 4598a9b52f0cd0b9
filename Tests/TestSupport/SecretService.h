#pragma once

#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"

#include <memory>

namespace velkin {

// A throw-away keyring on a private session bus: gnome-keyring-daemon's
// Secret Service with a new login keyring unlocked by a test-only password,
// kept in the XDG_DATA_HOME of `environment`, so that a program under test
// stores and reads its secrets there and never in the user's own keyring.
// Throws TestEnvironmentError when it cannot start; stopped when it goes.
class SecretService {
public:
    SecretService(const SessionBus& bus, const QProcessEnvironment& environment);
    ~SecretService();

    // The daemon's process, for a test that holds it up.
    qint64 pid() const;

private:
    std::unique_ptr<TestProcess> m_daemon;
};

} // namespace velkin
