// Routing into and out of the settings pages shown inside the home panel,
// and the intro bar. The page lives in the chat store, the settings page
// and the ring in the settings model.
#include "Home/NotchState.h"

namespace velkin {

void NotchState::setIntroBar(const std::optional<IntroBar>& bar)
{
    assign(m_introBar, bar, &NotchState::introBarChanged);
}

void NotchState::openSettings(SettingsPage page)
{
    setComposerMode(ComposerMode::Voice);
    setShortcutsOpen(false);
    if (m_settingsModel)
        m_settingsModel->setPage(page);
    if (m_store)
        m_store->setPage(HomePage::settings());
}

void NotchState::leaveSettings()
{
    if (m_settingsModel)
        m_settingsModel->hidden();
    if (m_store)
        m_store->setPage(m_store->pageBeforeSettings());
}

void NotchState::showSetting(SettingID id)
{
    openSettings(SettingIDs::page(id));
    if (m_settingsModel)
        m_settingsModel->highlight(id);
}

bool NotchState::showsSettings() const
{
    return m_store && m_store->page().isSettings();
}

void NotchState::setShowsSettings(bool shown)
{
    if (shown) {
        if (m_store)
            m_store->setPage(HomePage::settings());
        return;
    }
    if (showsSettings())
        leaveSettings();
}

bool NotchState::isRecordingShortcut() const
{
    return m_settingsModel && m_settingsModel->claimsEscape();
}

} // namespace velkin
