#pragma once

#include "TestSupport/WaylandSession.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

namespace velkin {

// A Wayland session of a wlroots desktop: sway, headless, with `screens`
// outputs of `screen` pixels each, side by side from the left (the first
// focused), and Xwayland started with it. sway refuses to run as root, so
// it runs as the unprivileged user "nobody", in a runtime folder of that
// user's, and lets the test's own user onto its Xwayland; the session's
// programs reach its socket by its path. Like WaylandSession, in a mount
// namespace of its own whose /tmp/.X11-unix is empty. Ready once the
// constructor returns (or it throws TestEnvironmentError); stopped, with
// Xwayland, by its process id when the object goes.
class SwaySession : public WaylandSession {
public:
    explicit SwaySession(QProcessEnvironment environment, QSize screen = QSize(1280, 720), int screens = 1);
    ~SwaySession() override;

    // Runs swaymsg on the compositor's socket with `arguments` ("-t",
    // "get_tree") and returns its output; throws TestEnvironmentError.
    QByteArray message(const QStringList& arguments) const;

private:
    QTemporaryDir m_runtime;
};

} // namespace velkin
