#pragma once

#include "Core/Computer/ComputerActor.h"
#include "Core/Computer/ComputerApp.h"
#include "Core/Computer/ComputerError.h"

#include <QStringList>
#include <QStringView>

#include <optional>

// Which apps computer use never drives: the application itself (and what it
// ships inside its install location), the keyring, password prompts, screen
// lockers and login greeters for everyone; the desktop's settings for
// background agents. Identifiers are compared lower-cased.
namespace velkin::ComputerGuard {

// Never driven by anyone (lower case).
const QStringList& everyone();
// Never driven by anyone: identifiers that begin with one of these.
const QStringList& everyonePrefixes();
// Never driven by a background agent (lower case).
const QStringList& wozzlesOnly();
// Never driven by a background agent: identifiers that begin with these.
const QStringList& wozzlesOnlyPrefixes();

// Nothing when the actor may drive the app, else OffLimits naming the app.
// The application's own bundle identifier and every identifier beneath it
// are refused too. `ownBundlePath` is the application's install location;
// empty switches the path test off.
std::optional<ComputerError> refusal(const ComputerApp& app, const ComputerActor& actor, QStringView ownBundlePath);

} // namespace velkin::ComputerGuard
