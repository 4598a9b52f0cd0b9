#pragma once

#include <QString>

// One throw-away keyring for the whole test program: a private session bus
// with gnome-keyring-daemon on it, started before the first test and used by
// this process (DBUS_SESSION_BUS_ADDRESS) from then on, so that nothing here
// ever reaches the user's own keyring. libsecret keeps its first connection
// for the life of the process, hence one keyring per program.
namespace velkin::PrivateKeyring {

// Why the keyring could not start, for GTEST_SKIP(); empty when it runs.
QString problem();

} // namespace velkin::PrivateKeyring
