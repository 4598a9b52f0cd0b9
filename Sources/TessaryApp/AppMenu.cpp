/*
 * Builds a menu of one item and hands its ownership to the caller; the connection to `quit` lasts
 * as long as the menu.
 */
#include "TessaryApp/AppMenu.h"

namespace velkin {

std::unique_ptr<QMenu> AppMenu::make(std::function<void()> quit)
{
    auto menu = std::make_unique<QMenu>();
    QAction* quitItem = menu->addAction(QStringLiteral("Quit Velkin"));
    quitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitItem->setMenuRole(QAction::QuitRole);
    QObject::connect(quitItem, &QAction::triggered, menu.get(), [quit = std::move(quit)] { quit(); });
    return menu;
}

} // namespace velkin
