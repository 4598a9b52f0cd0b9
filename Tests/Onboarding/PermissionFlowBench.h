#pragma once

#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"

#include <QTemporaryDir>

namespace velkin {

// Records what the flow asks of the panel, the scrim and the tile, one line each.
class RecordingPresenter final : public PermissionPresenting {
public:
    QStringList log;
    std::optional<QRectF> panelFrame = QRectF(750, 0, 420, 202);
    std::optional<QRectF> visible = QRectF(0, 30, 1920, 1050);
    bool scrimUp = true;

    std::optional<QRectF> presentPanel(PermissionPanelModel&, const std::optional<QString>& displayID) override;
    void removePanel() override { log << QStringLiteral("remove panel"); }
    std::optional<QRectF> visibleFrame() const override { return visible; }
    void setScrim(const ScrimCommand& command) override;
    bool isScrimUp() const override { return scrimUp; }
    void showTile(const QRectF& frame, const QString& hint) override;
    void hideTile() override { log << QStringLiteral("hide tile"); }
    bool holdScrimAcrossQuit() override;

    // The lines since the last call.
    QStringList take();
};

// A flow over fake permissions, a fake front application and settings
// window, and virtual time.
struct PermissionFlowBench {
    // First: the test program draws views too, so its application is a GUI one.
    const bool hasApplication = (ensureQuickApplication(), true);
    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { store };
    RecordingPresenter presenter;
    PermissionSet granted;
    bool microphoneDenied = false;
    std::optional<QString> frontmost = QStringLiteral("editor");
    std::optional<SettingsWindow> window;
    QStringList effects;
    std::function<void(bool)> microphoneAnswer;
    // The capture check's answer and how long it takes.
    bool captureWorks = true;
    double captureSeconds = 0;
    // Before the flow, so that the flow's waits see it gone after the flow.
    FakeClock clock;
    PermissionFlow flow;
    int finished = 0;
    int reopenFinished = 0;

    PermissionFlowBench();

    // Moves virtual time on and lets woken waits end.
    void advance(double seconds);
    void press(PanelAction action) { flow.model().handle(action); }
    // Waits out the click guard, then presses.
    void pressLater(PanelAction action = PanelAction::Primary);
    QString stage() const { return flow.page().stage(); }
    // Through the intro to the Accessibility step's open page, asked for before.
    void reachOpenAccessibilityStep();
    void openSettingsWindow(quint32 number, QRectF frame = QRectF(300, 300, 800, 600));
};

} // namespace velkin
