// The General page: the update check and the release links, the welcome
// tour, the memory actions and the support section.
#include "SettingsPages/SettingsModel.h"

#include "Core/Settings/SettingsCopy.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

namespace {

// How long the copy button shows that it copied.
constexpr std::chrono::milliseconds copiedShown { 1500 };

} // namespace

// The answer is worded only in the Answered state. During a repeat check the earlier answer is
// still held, but the plain version line shows until the new one arrives.
QString SettingsModel::updateLine() const
{
    if (m_update.state == UpdateState::Answered && m_update.answer)
        return SettingsCopy::updateLine(*m_update.answer);
    return SettingsCopy::versionLine(m_dependencies.version, m_dependencies.build);
}

// Looks at the answer and not at the state, so a link found earlier keeps working while a repeat
// check runs. The result is an empty URL when there is no answer, when the answer is not
// Available, or when an available release carries no link.
QUrl SettingsModel::downloadURL() const
{
    if (!m_update.answer)
        return {};
    const auto* available = std::get_if<AppRelease::Answer::Available>(&m_update.answer->value);
    return available ? available->downloadURL.value_or(QUrl()) : QUrl();
}

void SettingsModel::setUpdate(UpdateCheck update)
{
    if (update == m_update)
        return;
    m_update = std::move(update);
    Q_EMIT updateChanged();
}

void SettingsModel::setLinks(AppLinks links)
{
    if (links == m_links)
        return;
    m_links = std::move(links);
    Q_EMIT linksChanged();
}

void SettingsModel::checkForUpdates()
{
    detach(runUpdateCheck(), this);
}

// One check runs at a time, since a call made during Checking returns at once. If an in-app
// updater is set, it takes over and m_update stays untouched here. Otherwise the state goes from
// Checking to Answered, with Failed as the answer when nothing could be fetched.
QCoro::Task<void> SettingsModel::runUpdateCheck()
{
    if (m_update.state == UpdateState::Checking)
        co_return;
    if (m_effects.checkForUpdatesInApp) {
        m_effects.checkForUpdatesInApp();
        co_return;
    }
    setUpdate({ UpdateState::Checking, m_update.answer });
    // The model can be destroyed while the coroutine is suspended, so the guard is tested after
    // the await and before any member is touched.
    QPointer guard { this };
    const std::optional<AppRelease> release = co_await m_effects.fetchAppInfo();
    if (!guard)
        co_return;
    if (!release) {
        setUpdate({ UpdateState::Answered, AppRelease::Answer { AppRelease::Answer::Failed {} } });
        co_return;
    }
    setLinks(release->links);
    // The check has brought the links as well, so a later loadLinks need not fetch them.
    m_linksLoaded = true;
    setUpdate({ UpdateState::Answered, release->answer(m_dependencies.build) });
}

void SettingsModel::loadLinks()
{
    detach(runLoadLinks(), this);
}

QCoro::Task<void> SettingsModel::runLoadLinks()
{
    if (m_linksLoaded)
        co_return;
    // Set before asking, so that a second visit meanwhile asks nothing.
    m_linksLoaded = true;
    QPointer guard { this };
    const std::optional<AppRelease> release = co_await m_effects.fetchAppInfo();
    if (!guard)
        co_return;
    // A failed fetch lowers the flag again, so that the next visit to the page retries.
    if (release)
        setLinks(release->links);
    else
        m_linksLoaded = false;
}

void SettingsModel::open(const QUrl& url)
{
    m_effects.openURL(url);
}

void SettingsModel::replayWelcomeTour()
{
    m_effects.replayWelcomeTour();
}

void SettingsModel::openMemoryFiles()
{
    detach(m_effects.openMemoryFolder(), this);
}

void SettingsModel::setAskingToForget(bool asking)
{
    if (asking == m_isAskingToForget)
        return;
    m_isAskingToForget = asking;
    Q_EMIT forgetChanged();
}

// Drops the failure line of the last attempt, which setAskingToForget leaves alone. It signals
// even if the question is already open, because the failure may have changed.
void SettingsModel::askToForget()
{
    m_memoryFailure.reset();
    m_isAskingToForget = true;
    Q_EMIT forgetChanged();
}

void SettingsModel::forgetEverything()
{
    detach(runForget(), this);
}

// Closing the question and showing progress go out in one signal, and the result in a second.
// Success also clears an older failure line.
QCoro::Task<void> SettingsModel::runForget()
{
    m_isAskingToForget = false;
    m_isForgetting = true;
    Q_EMIT forgetChanged();
    QPointer guard { this };
    const bool forgotten = co_await m_effects.forgetMemory();
    if (!guard)
        co_return;
    m_isForgetting = false;
    m_memoryFailure = forgotten ? std::nullopt : std::optional(memoryFailureLine.toString());
    Q_EMIT forgetChanged();
}

void SettingsModel::reportProblem()
{
    detach(runReportProblem(), this);
}

// The address is copied before the await, because setLinks can replace m_links while the
// diagnostics are gathered. Without an address nothing is gathered or opened.
QCoro::Task<void> SettingsModel::runReportProblem()
{
    // The support address comes only with the release information.
    const std::optional<QString> address = m_links.support;
    if (!address)
        co_return;
    QPointer guard { this };
    const QString diagnostics = co_await m_effects.diagnostics();
    if (!guard)
        co_return;
    if (const std::optional<QUrl> mail = SettingsCopy::reportMailURL(*address, diagnostics))
        m_effects.openURL(*mail);
}

void SettingsModel::copyDiagnostics()
{
    detach(runCopyDiagnostics(), this);
}

QCoro::Task<void> SettingsModel::runCopyDiagnostics()
{
    QPointer guard { this };
    const QString diagnostics = co_await m_effects.diagnostics();
    if (!guard)
        co_return;
    m_effects.copyToPasteboard(diagnostics);
    // A second press while the button still shows the first copy renews the pasteboard but sends
    // no second signal.
    if (!m_diagnosticsCopied) {
        m_diagnosticsCopied = true;
        Q_EMIT diagnosticsCopiedChanged();
    }
    co_await m_dependencies.sleeper.sleep(copiedShown);
    if (guard && m_diagnosticsCopied) {
        m_diagnosticsCopied = false;
        Q_EMIT diagnosticsCopiedChanged();
    }
}

} // namespace velkin
