// The welcome tour after the permission set-up: its windows over the shared
// scrim, and its flow with the services it uses.
#include "TessaryApp/Composition.h"

#include "Audio/AudioInputDevices.h"
#include "Audio/SettingsMeter.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Tour/TourTiming.h"
#include "Home/NotchState.h"
#include "Home/NotchWindowManager.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Onboarding/Tour/TourWindowController.h"
#include "Overlay/OverlayController.h"
#include "Overlay/QtOverlayDesktop.h"
#include "SettingsPages/SettingsModel.h"
#include "Session/InteractionCoordinator.h"

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace velkin {

namespace {

// The companion's flight to its place beside the card.
constexpr double parkFlight = 0.5;
// After the tour, before the scrim is handed on or let go.
constexpr int scrimHandOver = 1000;

// A menu of the microphones at a point of the desktop; it deletes itself
// once closed.
void popUpMicMenu(const QList<InputDevice>& devices, const std::optional<QString>& selectedUID, QPointF at,
    std::function<void(const QString&)> choose)
{
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* group = new QActionGroup(menu);
    for (const InputDevice& device : devices) {
        QAction* item = menu->addAction(device.name);
        item->setCheckable(true);
        item->setChecked(selectedUID == device.uid);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, menu, [choose, uid = device.uid] { choose(uid); });
    }
    menu->popup(at.toPoint());
}

} // namespace

TourWindowController& Composition::tourWindows()
{
    if (m_tourWindows)
        return *m_tourWindows;
    m_tourWindows = std::make_unique<TourWindowController>(TourWindowController::Dependencies {
        .views = m_views,
        .clock = m_clock,
        .showScrim = [this](double after, double fade) { scrim().show(after, fade); },
        .fadeOutScrim = [this](double seconds) { scrim().fadeOut(seconds); },
        .showMenu = popUpMicMenu,
    });
    return *m_tourWindows;
}

TourFlow& Composition::tour()
{
    if (m_tour)
        return *m_tour;
    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_tour = std::make_unique<TourFlow>(settings, tourWindows(),
        TourFlow::Dependencies {
            .fullName = [] { return userFullName(); },
            .colorHex = [&settings] { return settings.buddyColorHex(); },
            .isSpeechMuted = [&settings] { return settings.speechMuted(); },
            .setSpeechMuted = [root](bool muted) {
                if (root)
                    root->m_notch->setSpeechMuted(muted);
            },
            .startMeter = [root, &settings](std::function<void(double)> onLevel) {
                return root && root->settingsMeter().start(settings.microphoneDeviceUID(), std::move(onLevel));
            },
            .stopMeter = [root] {
                if (root)
                    root->settingsMeter().stop();
            },
            .inputDevices = [root] { return root ? root->audioInputDevices().all() : QList<InputDevice>(); },
            .currentInputDevice = [root, &settings]() -> std::optional<InputDevice> {
                if (!root)
                    return std::nullopt;
                return root->audioInputDevices().resolved(settings.microphoneDeviceUID());
            },
            .selectInputDevice = [&settings](const QString& uid) { settings.setMicrophoneDeviceUID(uid); },
            .cancelTurn = [root](std::optional<double> returnDuration) {
                if (root && root->m_coordinator)
                    root->m_coordinator->cancelCurrentTurn(returnDuration);
            },
            .park = [root](const ParkingSpot& spot) {
                if (root)
                    detach(root->overlay().park(spot.point, spot.displayID, parkFlight), root.data(), Log::session());
            },
            .caption = [root](const QString& text) {
                if (root)
                    root->overlay().caption(text);
            },
            .speakLine = [root](QString line) -> QCoro::Task<bool> {
                if (!root || !root->m_coordinator)
                    co_return false;
                const std::shared_ptr<InteractionCoordinator> coordinator = root->m_coordinator;
                auto speaking = coordinator->speakLine(std::move(line),
                    std::chrono::milliseconds(qint64(TourTiming::lineThinking * 1000)));
                co_return co_await speaking;
            },
            .willShowScrim = [root] {
                if (root && root->m_permissions)
                    root->m_permissions->releaseScrim();
            },
            .openTextBox = [root](std::optional<quint32> display) {
                if (root)
                    root->notchWindows().openTextBox(display);
            },
            .closeTextBox = [root] {
                if (root)
                    root->notchWindows().closeTextBox();
            },
            .textBoxHasDraft = [root] { return root && !root->m_notch->draft().isEmpty(); },
            .isTurnActive = [root] { return root && root->m_coordinator && !root->m_coordinator->state().isIdle(); },
            // The spoken interview is not here yet: its step waits for a skip.
            .startInterview = [](std::function<void(const InterviewEvent&)>) { },
            .cancelInterview = [] { },
            .interviewAction = [](const InterviewAction&) { },
            .isPermissionPanelUp = [root] { return root && root->isSettingUpPermissions(); },
            .reduceMotion = [root] { return root && root->m_overlayDesktop->reducesMotion(); },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    m_tour->onFinished = [this] { tourFinished(); };
    const QMap<ShortcutAction, ShortcutBinding> bindings = settingsModel().bindings();
    m_tour->setShortcuts(bindings.value(ShortcutAction::PushToTalk, ShortcutBinding::standard(ShortcutAction::PushToTalk)),
        bindings.value(ShortcutAction::TextMode, ShortcutBinding::standard(ShortcutAction::TextMode)));
    // The tour acts only on the close of the box its typing step opened.
    connect(m_notch.get(), &NotchState::textBoxChanged, m_tour.get(), [this] {
        if (!m_notch->textBox().isOpen())
            m_tour->textBoxClosed();
    });
    return *m_tour;
}

// The scrim the card left up is handed to the permission set-up when that
// runs again, and let go otherwise.
void Composition::tourFinished()
{
    QTimer::singleShot(scrimHandOver, this, [this] {
        if (isSettingUpPermissions())
            tour().releaseScrimHold();
        else if (!m_notch->isExpanded())
            tour().homeCollapsed();
    });
}

} // namespace velkin
