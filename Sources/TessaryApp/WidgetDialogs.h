#pragma once

#include "TessaryApp/AppDialogs.h"

namespace velkin {

// The dialogs as the desktop's own windows (Qt Widgets), each opened without
// a nested event loop and awaited until it closes.
class WidgetDialogs final : public AppDialogs {
public:
    void showAccountMenu(AccountMenu menu) override;
    QCoro::Task<bool> confirmAccountDeletion() override;
    void showDeletionFailure(QString text) override;
    void showInformation(QString title, QString text) override;
    QCoro::Task<std::optional<QString>> askAccountName(AccountNameAsk ask) override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString message) override;
    QCoro::Task<bool> offerFolder(QString fileName, QString kind) override;
};

} // namespace velkin
