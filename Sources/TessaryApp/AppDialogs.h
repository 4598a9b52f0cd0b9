#pragma once

#include "SettingsPages/AccountNameAsk.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velkin {

// The few windows the application asks the user something in, outside its
// own views: the account menu, the account-deletion confirmation and its
// failure, a note, the account-name prompt, the folder chooser and the
// folder offered for a file nothing opens. None blocks the
// event loop; each answers when the user has. Main thread.
class AppDialogs {
public:
    struct AccountMenu {
        // A deletion is waiting for the server: its item only says so.
        bool isDeleting = false;
        std::function<void()> signOut;
        std::function<void()> deleteAccount;
    };

    virtual ~AppDialogs() = default;

    // Pops the menu up at the pointer.
    virtual void showAccountMenu(AccountMenu menu) = 0;
    // Whether the user chose to delete; Escape and Return cancel.
    virtual QCoro::Task<bool> confirmAccountDeletion() = 0;
    virtual void showDeletionFailure(QString text) = 0;
    // A note that asks nothing.
    virtual void showInformation(QString title, QString text) = 0;
    // The text typed, as typed; nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>> askAccountName(AccountNameAsk ask) = 0;
    // One folder; nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseFolder(QString message) = 0;
    // That nothing opens the file named, of the kind the desktop gives;
    // whether the user asked for its folder instead. Escape and Return
    // close it.
    virtual QCoro::Task<bool> offerFolder(QString fileName, QString kind) = 0;
};

} // namespace velkin
