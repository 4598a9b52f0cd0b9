// The notch windows and the status item: one notch panel per screen over the
// notch model, the tray item whose click opens or closes home, and what the
// notch asks of the rest of the application.

#include "TessaryApp/Composition.h"
#include "TessaryApp/HomeIdleHint.h"

#include "Agents/RoutineScheduler.h"
#include "Audio/SystemOutputVolume.h"
#include "Core/Chats/WebLink.h"
#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Notch/SourceAppLook.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Core/Support/ProcessHeap.h"
#include "Desktop/MotionPreference.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/Notch/NotchWindows.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "Home/Notch/StatusItemController.h"
#include "Home/NotchState.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/X11DesktopInput.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Overlay/OverlayController.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/DesktopOpener.h"
#include "TessaryApp/QuitKey.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace velkin {

namespace {

// Home has folded away (0.12 s) and its views are gone a moment after.
constexpr std::chrono::milliseconds homeViewsLetGo { 1000 };

} // namespace

NotchWindowManager& Composition::notchWindows()
{
    if (!m_notchWindows) {
        m_notchDesktop = std::make_unique<QtNotchDesktop>();
        m_notchPanels = std::make_unique<NotchWindows>(
            *m_notchDesktop, *m_notch, m_views, m_clock, [this]() -> std::unique_ptr<QObject> {
                return std::make_unique<HomeLists>(HomeLists::Dependencies { *m_notch, m_clock, Calendar::system() });
            });
        m_notchClicks = std::make_unique<GlobalClickMonitor>(GlobalClickMonitor::Dependencies { *m_desktopInput });
        m_notchWindows = std::make_unique<NotchWindowManager>(NotchWindowManager::Dependencies {
            .model = *m_notch,
            .desktop = *m_notchDesktop,
            .makePanel = [panels = m_notchPanels.get()](const NotchPanelSetup& setup) { return panels->make(setup); },
            .clock = m_clock,
            .sleeper = m_sleeper,
            .outsideClicks = m_notchClicks.get(),
            .reducesMotion = [&motion = motion()] { return motion.reducesMotion(); },
            .isQuickPeekOn = [&settings = m_environment.settings] { return settings.quickPeekOnHover(); },
        });
        // Home stays shut while a card of the first run shows: asking for
        // it brings the intro's card forward.
        m_notchWindows->setOnSuppressedOpen([this] { intro().bringToFront(); });
    }
    return *m_notchWindows;
}

HomeIdleHint& Composition::idleHint()
{
    if (!m_idleHint) {
        const QPointer root(this);
        notchWindows();
        m_idleHint = std::make_unique<HomeIdleHint>(HomeIdleHint::Dependencies {
            .state = *m_notch,
            .desktop = *m_notchDesktop,
            .settings = m_environment.settings,
            .clock = m_clock,
            .homeFrame = [root]() -> std::optional<QRectF> {
                return root ? root->notchWindows().expandedWindowFrame() : std::nullopt;
            },
            .caption = [root](const QString& text) {
                if (root)
                    root->overlay().caption(text);
            },
        });
    }
    return *m_idleHint;
}

void Composition::installNotchWindows()
{
    NotchWindowManager& windows = notchWindows();
    windows.install();
    windows.setOnExpansionChanged(
        [this, chats = m_chatStore, overlay = m_overlay.get(), hint = &idleHint()](bool open) {
            chats->setHomeOpen(open);
            overlay->setHomeOpen(open);
            open ? hint->start() : hint->stop();
            if (!open) {
                homeCollapsed();
                QTimer::singleShot(homeViewsLetGo, this, &Composition::trimAfterHomeClosed);
            }
        });
}

// What home showed (the chat pages' messages, their pictures, the turns'
// bubbles) is let go as it folds away; the script engine collects it and
// what it freed among the heap's other blocks, where only a trim hands it
// back, goes back to the system. Home opened again meanwhile keeps all.
void Composition::trimAfterHomeClosed()
{
    if (m_notch->isExpanded())
        return;
    m_views.collectGarbage();
    ProcessHeap::returnFreedMemory();
}

void Composition::wireNotch()
{
    AppSettings& settings = m_environment.settings;
    NotchCallbacks& callbacks = m_notch->callbacks();
    const QPointer root(this);
    // The talk pill speaks to the coordinator directly, past the routing of
    // the global keys.
    callbacks.onTalk = [root](bool pressed) {
        if (root && root->m_coordinator)
            root->m_coordinator->handleHotkey(pressed ? HotkeyEvent::Pressed : HotkeyEvent::Released);
    };
    callbacks.onSubmitText = [coordinator = std::weak_ptr(m_coordinator)](const QString& text) {
        if (const auto receiver = coordinator.lock())
            receiver->submitText(text, {});
    };
    callbacks.onRefused = [root](HomeRefusal refusal) {
        if (root)
            root->overlay().caption(refusal == HomeRefusal::Shortcut ? HomeTourScript::refusedShortcut()
                                                                      : HomeTourScript::refusedSend());
    };
    // Links come from messages, which the model or other people wrote: only
    // web pages open.
    callbacks.onOpenLink = [root](const QUrl& link) {
        if (!root)
            return;
        if (!WebLink::isOpenable(link)) {
            qCInfo(Log::panel()).noquote()
                << QStringLiteral("A link that is not a web page was not opened: %1").arg(link.scheme());
            return;
        }
        if (root->opener().open(link))
            root->notchWindows().collapse();
    };
    // The model hands on only files inside the agent's folder.
    callbacks.onOpenFile = [root](const QUrl& file) {
        if (root && root->opener().open(file))
            root->notchWindows().collapse();
    };
    callbacks.onShowInFileManager = [root](const QUrl& file) {
        if (root)
            root->opener().reveal(file);
    };
    callbacks.onArchived = [root](const QUuid& chatID) {
        if (root)
            root->routineScheduler().wozzleArchived(chatID);
    };
    callbacks.onDeleted = [root](const QUuid& chatID) {
        if (root)
            root->routineScheduler().wozzleDeleted(chatID);
    };
    callbacks.onNoticeAction = [root](NotchNotice::Kind kind) {
        if (root)
            root->noticeAction(kind);
    };
    m_notch->loadHomeSize(settings.homeSize());
    // The quick peek lists the ready connected apps, and a source chip
    // draws an app with its logo or its connector's glyph, as the settings
    // know them.
    callbacks.peekApps = [root] {
        QStringList slugs;
        const std::optional<ConnectedApps> apps = root ? root->settingsModel().buddyApps() : std::nullopt;
        for (const ConnectedApps::App& app : apps ? apps->ready : QList<ConnectedApps::App>())
            slugs.append(app.slug);
        return slugs;
    };
    callbacks.sourceAppLook = [root](const QString& slug) {
        if (!root)
            return SourceAppLook::make(std::nullopt, std::nullopt);
        const SettingsModel& model = root->settingsModel();
        const QList<CustomConnector>& custom = model.customConnectors();
        const auto connector = std::find_if(
            custom.begin(), custom.end(), [&slug](const CustomConnector& candidate) { return candidate.slug == slug; });
        const QMap<QString, QUrl>& logos = model.integrationLogos();
        return SourceAppLook::make(logos.contains(slug) ? std::optional(logos.value(slug)) : std::nullopt,
            connector != custom.end() ? std::optional(*connector) : std::nullopt);
    };
    // The first peek's call starts the settings' fetch of the apps and finds
    // none yet: the peek asks again once they have come.
    connect(&settingsModel(), &SettingsModel::integrationsChanged, m_notch.get(),
        &NotchState::noteConnectedAppsChanged);
    callbacks.onHomeSizeCommitted = [&settings](const std::optional<QSizeF>& size) { settings.setHomeSize(size); };
    // The tour acts only on the close of the box its typing step opened,
    // once the box has finished closing.
    callbacks.onTextBoxClosed = [root] {
        if (root && root->m_tour)
            root->m_tour->textBoxClosed();
    };
    m_notch->setReduceMotion(motion().reducesMotion());
    connect(&motion(), &MotionPreference::changed, m_notch.get(),
        [notch = m_notch.get(), &motion = motion()] { notch->setReduceMotion(motion.reducesMotion()); });
}

void Composition::noticeAction(NotchNotice::Kind kind)
{
    switch (kind) {
    case NotchNotice::Kind::Muted:
        if (m_outputVolume)
            m_outputVolume->unmute();
        return;
    case NotchNotice::Kind::MicSwitched:
        return;
    case NotchNotice::Kind::NoMicrophone:
        m_notch->showSetting(SettingID::Microphone);
        return;
    case NotchNotice::Kind::SaveFailed:
    case NotchNotice::Kind::ScreenUnseen:
    case NotchNotice::Kind::KeysInX11WindowsOnly:
        return;
    }
}

void Composition::watchSaves(const SaveRetry& saves)
{
    connect(&saves, &SaveRetry::failed, this, &Composition::saveFailed);
    connect(&saves, &SaveRetry::recovered, this, [this](SavedData data) {
        std::erase_if(m_toldSaveFailures, [data](const auto& told) { return told.first == data; });
    });
}

// Told once per store and kind of failure, under the notch or, while home is
// open, inside home. A notice neither can show now (the notch's text box is
// open, say) is shown at the next failed save, which comes at the latest
// with the store's next retry.
void Composition::saveFailed(const SaveFailure& failure)
{
    if (m_toldSaveFailures.contains({ failure.data, failure.error }) || !m_notchWindows)
        return;
    if (tellNotice(NotchNotice::saveFailed(failure)))
        m_toldSaveFailures.insert({ failure.data, failure.error });
}

bool Composition::tellNotice(const NotchNotice& notice)
{
    if (!m_notchWindows)
        return false;
    QString where = QStringLiteral("The notch");
    if (!m_notchWindows->showNotice(notice)) {
        if (!m_notch->showHomeNotice(notice, m_clock.now()))
            return false;
        where = QStringLiteral("Home");
    }
    qCInfo(Log::panel()).noquote() << QStringLiteral("%1 shows a notice: %2").arg(where, notice.body);
    return true;
}

// The reply is put where the user can still read it: home shows it already;
// otherwise the muted notice says it is on the clipboard, which is true only
// once the notice is up.
void Composition::silentReply(const QString& text)
{
    if (m_notch->isExpanded())
        return;
    if (!notchWindows().showNotice(NotchNotice::muted())) {
        qCInfo(Log::panel()).noquote() << QStringLiteral("A reply went unspoken; no notch could show the muted notice");
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    qCInfo(Log::panel()).noquote() << QStringLiteral("A reply went unspoken: the muted notice shows, the reply is on the clipboard");
}

void Composition::installStatusItem()
{
    const auto quit = [] { QCoreApplication::quit(); };
    m_statusItem = std::make_unique<StatusItemController>(StatusItemController::Dependencies {
        .tray = std::move(m_environment.statusTray),
        .onOpenHome = [root = QPointer(this)] {
            if (root)
                root->toggleHome();
        },
        .isIntroRunning = [root = QPointer(this)] { return root && root->isFirstRunOrTourRunning(); },
        .openSettings = [root = QPointer(this)] {
            if (root)
                root->showSettingsWindow();
        },
        .quit = quit,
    });
    m_statusItem->install();
    m_quitKey = std::make_unique<QuitKey>(QuitKey::Dependencies {
        .quit = quit,
        .isRecording = [root = QPointer(this)] { return root && root->settingsModel().recordingAction().has_value(); },
    });
    // Asked again as home opens: a panel with a tray comes and goes.
    m_notch->callbacks().onQuit = quit;
    const auto offerQuit = [root = QPointer(this)] {
        if (root && root->m_notch->isExpanded())
            root->m_notch->setOffersQuit(!root->m_statusItem->isShown());
    };
    connect(m_notch.get(), &NotchState::isExpandedChanged, this, offerQuit);
}

void Composition::toggleHome()
{
    notchWindows().toggle(std::nullopt);
}

// While the first run or the welcome tour runs, home stays shut and the
// intro's card, when it is up, comes forward instead.
void Composition::openHomeFromDock()
{
    if (isFirstRunOrTourRunning())
        intro().bringToFront();
    else
        notchWindows().expand(std::nullopt);
}

} // namespace velkin
