#pragma once

#include <QMenu>

#include <functional>
#include <memory>

namespace velkin::AppMenu {

// The application's menu: "Quit Velkin" (Control-Q), which quits through
// `quit`. Text fields bring their own editing keys here, so there is no Edit
// menu to stand in for them.
std::unique_ptr<QMenu> make(std::function<void()> quit);

} // namespace velkin::AppMenu
