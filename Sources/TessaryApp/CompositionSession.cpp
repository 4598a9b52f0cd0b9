// The signed-in state: the server transport and its sign-out rule, the
// check of a stored session at start-up, sign-in through the browser, and
// what ends with a session.

#include "TessaryApp/Composition.h"

#include "Agents/AppsReadiness.h"
#include "Agents/MemoryKeeper.h"
#include "Agents/MemoryMirror.h"
#include "Agents/MorningCycle.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/WozzleRunner.h"
#include "Connectors/CustomConnectorHub.h"
#include "Core/Account/SessionStore.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/NotchState.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Overlay/OverlayController.h"
#include "Providers/AuthClient.h"
#include "Providers/ServerStatus.h"
#include "Providers/ServerTransport.h"
#include "Providers/SignInRunner.h"
#include "Session/DictationSession.h"
#include "Session/InteractionCoordinator.h"
#include "Session/WozzleAnnouncer.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/WebSheet.h"

#include <QTimer>

namespace velkin {

const std::shared_ptr<ServerTransport>& Composition::transport()
{
    if (!m_transport) {
        m_transport = std::make_shared<ServerTransport>(
            m_environment.settings.serverBaseURL(),
            [&store = m_environment.sessionStore] { return store.token(); },
            [root = QPointer(this)] {
                // Called from inside a request's coroutine: end the session
                // on the next turn of the event loop.
                QTimer::singleShot(0, root, [root] {
                    if (root)
                        root->sessionEnded();
                });
            },
            m_environment.urlSession);
    }
    return m_transport;
}

bool Composition::isSignedIn() const
{
    return m_environment.sessionStore.token().has_value();
}

void Composition::continueAfterSessionCheck()
{
    auto check = [root = QPointer(this), client = AuthClient(transport()),
                     asked = m_environment.sessionStore.token()]() -> QCoro::Task<void> {
        auto checking = client.checkSession();
        const SessionCheck answer = co_await checking;
        // A token that came, went or changed meanwhile makes the answer
        // stale: a sign-out or a new sign-in already decided.
        if (!root || root->m_environment.sessionStore.token() != asked)
            co_return;
        std::visit(Overloaded {
                       // The refusal already ended the session through the
                       // transport.
                       [](const SessionCheck::SignedOut&) { },
                       [&root](const SessionCheck::Offline&) {
                           qCInfo(Log::session()).noquote()
                               << QStringLiteral("Session not checked: the server did not answer");
                           root->resumeAfterSignIn();
                       },
                       [&root](const SessionCheck::Confirmed& confirmed) {
                           AppSettings& settings = root->m_environment.settings;
                           settings.setAccountEmail(confirmed.account.email);
                           settings.setAccountName(confirmed.account.name);
                           root->showAccount();
                           qCInfo(Log::session()).noquote() << QStringLiteral("Session confirmed");
                           root->resumeAfterSignIn();
                       },
                   },
            answer.value);
    };
    detach(std::move(check), this, Log::session());
}

// What follows a session that holds, checked at start-up or made on the
// sign-in card: routines, the connected apps and the morning greeting catch
// up, and a permission set-up or a welcome tour cut short by a restart goes
// on, or a set-up that lacks a permission comes back.
void Composition::resumeAfterSignIn()
{
    routineScheduler().tick();
    appsReadiness().settle();
    morningCycle().tick();
    if (!permissions().resumeIfNeeded() && !tour().resumeIfNeeded())
        reopenPermissionsIfNeeded();
    // Flows made only to ask whether they resume go again.
    releaseFirstRunSoon();
}

QCoro::Task<SignInOutcome> Composition::signIn()
{
    const QUrl base = transport()->baseURL();
    const SignInRunner runner(
        base,
        [base, session = m_environment.urlSession] { return ServerStatus { base, session }.isReachable(); },
        [root = QPointer(this)](QUrl page) -> QCoro::Task<WebSheetResult> {
            if (!root)
                co_return WebSheetResult { WebSheetResult::Cancelled {} };
            auto opening = root->signInSheet().open(page);
            co_return co_await opening;
        },
        [client = AuthClient(transport())](QString ticket, QString verifier) {
            return client.redeem(ticket, verifier);
        },
        [root = QPointer(this)](SignedInSession session) {
            if (root)
                root->signedIn(session.token, session.account);
        });
    auto running = runner.run();
    co_return co_await running;
}

void Composition::signedIn(const QString& token, const Account& account)
{
    m_environment.sessionStore.save(token);
    m_environment.settings.setAccountEmail(account.email);
    m_environment.settings.setAccountName(account.name);
    showAccount();
    pullMemory();
    qCInfo(Log::session()).noquote() << QStringLiteral("Signed in");
}

void Composition::signedInAgain()
{
    overlay().applySettings();
    resumeAfterSignIn();
    loadUserNotes();
    pullMemory();
}

void Composition::showAccount()
{
    const AppSettings& settings = m_environment.settings;
    std::optional<Account> account;
    if (const std::optional<QString> email = settings.accountEmail())
        account = Account { *email, settings.accountName().value_or(QString()) };
    m_notch->setAccount(account);
    settingsModel().setAccount(account);
    // The dock shows only to a signed-in user.
    if (m_wozzleDock)
        m_wozzleDock->refresh();
}

void Composition::sessionEnded()
{
    m_environment.sessionStore.clear();
    m_environment.settings.clearAccount();
    showAccount();
    settingsModel().integrationsSignedOut();
    // A connect of an integration in progress ends as cancelled.
    if (m_integrationSheet)
        m_integrationSheet->cancel();
    if (m_coordinator)
        m_coordinator->clearPendingApproval();
    m_userNotes.clear();
    memoryMirror().clear();
    memoryKeeper().reset();
    wozzleRunner().stopAll();
    if (m_connectorHub)
        detach(m_connectorHub->stopAll(), this, Log::session());
    if (m_dictation)
        m_dictation->cancel(DictationCancel::Escape);
    m_dictationGesture = DictationGesture(std::chrono::milliseconds(300));
    hotkey().setDictationArmed(false);
    turnAlwaysOnOff(std::nullopt);
    if (m_wozzleAnnouncer)
        m_wozzleAnnouncer->clear();
    morningCycle().evaluate();
    qCInfo(Log::session()).noquote() << QStringLiteral("Session ended");
    startSignInOnly();
}

void Composition::signOut()
{
    auto leave = [root = QPointer(this)]() -> QCoro::Task<void> {
        if (!root)
            co_return;
        // Edits of the memory files reach the server while the token is
        // still good.
        auto pushing = root->memoryMirror().pushIfEdited();
        co_await pushing;
        if (!root)
            co_return;
        const std::shared_ptr<ServerTransport>& transport = root->transport();
        HTTPRequest request = transport->authorized(AuthClient::signOutRequest(transport->baseURL()));
        // Outside the transport, so that its answer can never end the
        // session a second time; whatever it answers is ignored.
        auto farewell = [session = root->m_environment.urlSession, request]() -> QCoro::Task<void> {
            try {
                auto sending = session->load(request);
                co_await sending;
            } catch (const std::exception&) {
            }
        };
        detach(std::move(farewell), root, Log::session());
        root->sessionEnded();
    };
    detach(std::move(leave), this, Log::session());
}

} // namespace velkin
