// The Obsidian row and card: the vault the agents may use.
#include "SettingsPages/SettingsModel.h"

#include "Core/Integrations/IntegrationRules.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/Support/Detach.h"

#include <QPointer>

namespace velkin {

// No chosen path means no status at all. A path whose toolkit entry is not listed yet reads as
// Checking, so the row does not look unset in between.
std::optional<LocalToolStatus> SettingsModel::obsidianStatus() const
{
    if (!m_obsidianPath)
        return std::nullopt;
    for (const LocalToolkitEntry& entry : m_localToolkits) {
        if (entry.slug == ObsidianTools::slug)
            return entry.status;
    }
    return LocalToolStatus { LocalToolStatus::Checking {} };
}

IntegrationRowDisplay SettingsModel::obsidianRow() const
{
    return IntegrationRules::obsidianRow(obsidianStatus(), signedIn());
}

QCoro::Task<void> SettingsModel::openObsidianCard()
{
    if (!signedIn())
        co_return;
    QPointer guard { this };
    const std::optional<QList<ObsidianVaultChoice>> vaults = co_await m_effects.obsidianVaults();
    // Signed out meanwhile: no card.
    if (!guard || !signedIn())
        co_return;
    // The path is read after the wait, so the card starts from the one in force now. The vaults go
    // in as the optional they came as, which keeps "no answer" apart from an empty list.
    m_obsidianCard->setState(ObsidianCardState(vaults, m_obsidianPath));
}

void SettingsModel::selectObsidianVault(const QString& path)
{
    // The state is changed on a copy and put back whole. A closed card stays closed.
    std::optional<ObsidianCardState> card = m_obsidianCard->state();
    if (!card)
        return;
    card->selected = path;
    m_obsidianCard->setState(std::move(card));
}

void SettingsModel::chooseObsidianFolder()
{
    detach(runChooseObsidianFolder(), this);
}

QCoro::Task<void> SettingsModel::runChooseObsidianFolder()
{
    // The flag keeps a second folder picker from opening while one is up.
    if (!m_obsidianCard->state() || m_isChoosingObsidianFolder)
        co_return;
    m_isChoosingObsidianFolder = true;
    QPointer guard { this };
    const std::optional<QString> path = co_await m_effects.chooseObsidianFolder();
    if (!guard)
        co_return;
    // Read again after the wait, so a vault selected while the picker was open is not overwritten
    // by an older copy.
    std::optional<ObsidianCardState> card = m_obsidianCard->state();
    // A card closed meanwhile drops the folder.
    if (path && card) {
        card->choose(*path);
        m_obsidianCard->setState(std::move(card));
    }
    // Also reached when the picker gave no folder; otherwise it could not be opened again.
    m_isChoosingObsidianFolder = false;
}

void SettingsModel::saveObsidianCard()
{
    detach(runSaveObsidianCard(), this);
}

QCoro::Task<void> SettingsModel::runSaveObsidianCard()
{
    // A copy, because the card is closed before its selection is handed on. With nothing selected
    // the card stays open.
    const std::optional<ObsidianCardState> card = m_obsidianCard->state();
    if (!card || !card->selected)
        co_return;
    m_obsidianCard->setState(std::nullopt);
    co_await m_effects.setObsidianVault(card->selected);
}

void SettingsModel::stopUsingObsidianVault()
{
    detach(runStopUsingObsidianVault(), this);
}

QCoro::Task<void> SettingsModel::runStopUsingObsidianVault()
{
    m_obsidianCard->setState(std::nullopt);
    co_await m_effects.setObsidianVault(std::nullopt);
}

void SettingsModel::cancelObsidianCard()
{
    m_obsidianCard->setState(std::nullopt);
}

} // namespace velkin
