#include "TessaryApp/WidgetDialogs.h"

#include "Core/Account/AccountDeletionCopy.h"
#include "Core/Support/OneShot.h"
#include "SharedUI/WindowScaleFollower.h"
#include "TessaryApp/DesktopOpenerCopy.h"

#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace velkin {

namespace {

// Opens the dialog; moved to a monitor of another scale, it keeps its size
// in points.
void openFollowingScale(QDialog* dialog)
{
    dialog->open();
    new WindowScaleFollower(*dialog->windowHandle());
}

// Shows the dialog without a nested event loop and waits until it closes;
// a dialog that goes without closing counts as cancelled.
QCoro::Task<int> shown(QDialog* dialog)
{
    OneShot<int> result;
    QObject::connect(dialog, &QDialog::finished, dialog, [result](int code) mutable { result.resolve(code); });
    QObject::connect(dialog, &QObject::destroyed, [result]() mutable { result.resolve(QDialog::Rejected); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    openFollowingScale(dialog);
    dialog->raise();
    dialog->activateWindow();
    co_return co_await result;
}

// Whether the alert closed on `button`. Qt 6.4's message box sends
// `finished` from its own click handler, with the index of a button of our
// own as the code, before any slot of that button runs: only the button it
// took for the click tells which one it was. Escape and a closed window
// count as its escape button.
QCoro::Task<bool> closedOn(QMessageBox* alert, QPushButton* button)
{
    const QPointer guard(alert);
    co_await shown(alert);
    co_return guard && guard->clickedButton() == button;
}

} // namespace

void WidgetDialogs::showAccountMenu(AccountMenu menu)
{
    auto* popup = new QMenu;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(popup->addAction(QStringLiteral("Sign out")), &QAction::triggered, popup, menu.signOut);
    popup->addSeparator();
    if (menu.isDeleting) {
        popup->addAction(AccountDeletionCopy::deletingItem.toString())->setEnabled(false);
    } else {
        QObject::connect(popup->addAction(AccountDeletionCopy::menuItem.toString()), &QAction::triggered, popup,
            menu.deleteAccount);
    }
    popup->popup(QCursor::pos());
}

QCoro::Task<bool> WidgetDialogs::confirmAccountDeletion()
{
    auto* alert = new QMessageBox(QMessageBox::Critical, AccountDeletionCopy::title.toString(),
        AccountDeletionCopy::title.toString());
    alert->setInformativeText(AccountDeletionCopy::message.toString());
    QPushButton* remove = alert->addButton(AccountDeletionCopy::deleteButton.toString(), QMessageBox::DestructiveRole);
    QPushButton* cancel = alert->addButton(AccountDeletionCopy::cancelButton.toString(), QMessageBox::RejectRole);
    // Return and Escape both cancel; only a click deletes.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    remove->setAutoDefault(false);
    co_return co_await closedOn(alert, remove);
}

void WidgetDialogs::showDeletionFailure(QString text)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, AccountDeletionCopy::title.toString(), text, QMessageBox::Ok);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    openFollowingScale(alert);
}

void WidgetDialogs::showInformation(QString title, QString text)
{
    auto* note = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
    note->setAttribute(Qt::WA_DeleteOnClose);
    openFollowingScale(note);
}

QCoro::Task<std::optional<QString>> WidgetDialogs::askAccountName(AccountNameAsk ask)
{
    auto* prompt = new QInputDialog;
    prompt->setWindowTitle(ask.title);
    prompt->setLabelText(ask.message ? ask.title + u'\n' + *ask.message : ask.title);
    prompt->setTextValue(ask.initial);
    prompt->setOkButtonText(ask.confirm);
    prompt->setCancelButtonText(QStringLiteral("Cancel"));
    prompt->resize(300, prompt->sizeHint().height());
    // Resumed as it closes, before it is deleted.
    const QPointer guard(prompt);
    if (co_await shown(prompt) != QDialog::Accepted || !guard)
        co_return std::nullopt;
    co_return guard->textValue();
}

QCoro::Task<std::optional<QString>> WidgetDialogs::chooseFolder(QString message)
{
    auto* chooser = new QFileDialog;
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    chooser->setWindowTitle(message);
    const QPointer guard(chooser);
    if (co_await shown(chooser) != QDialog::Accepted || !guard || guard->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return guard->selectedFiles().first();
}

QCoro::Task<bool> WidgetDialogs::offerFolder(QString fileName, QString kind)
{
    auto* alert = new QMessageBox(QMessageBox::Information, DesktopOpenerCopy::title(fileName),
        DesktopOpenerCopy::title(fileName));
    alert->setInformativeText(DesktopOpenerCopy::message(kind));
    QPushButton* folder = alert->addButton(DesktopOpenerCopy::openFolder.toString(), QMessageBox::AcceptRole);
    QPushButton* close = alert->addButton(DesktopOpenerCopy::close.toString(), QMessageBox::RejectRole);
    alert->setDefaultButton(close);
    alert->setEscapeButton(close);
    co_return co_await closedOn(alert, folder);
}

} // namespace velkin
