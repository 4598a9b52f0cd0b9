#pragma once

#include "Onboarding/Permissions/PermissionPresenting.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;
class QScreen;

namespace velkin {

class Clock;
class PermissionPanelWindow;
class ScreenChangeWatcher;
class ScrimController;

// The permission flow's window side: the panel hanging from the top centre
// of one screen, and the commands to the shared scrim. Frames exchanged
// with the flow are in top-left coordinates: Qt's virtual desktop shifted
// so that the primary screen's top left is the origin.
//
// No privacy list of a Linux desktop takes an application dragged into it,
// so the drag tile is never shown here (its view exists for the pictures).
// Main thread only.
class PermissionPanelWindowController final : public QObject, public PermissionPresenting {
    Q_OBJECT
public:
    struct Dependencies {
        ScrimController& scrim;
        QQmlEngine& engine;
        const Clock& clock;
    };

    explicit PermissionPanelWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~PermissionPanelWindowController() override;

    std::optional<QRectF> presentPanel(
        PermissionPanelModel& model, const std::optional<QString>& displayID) override;
    void removePanel() override;
    std::optional<QRectF> visibleFrame() const override;
    void setScrim(const ScrimCommand& command) override;
    bool isScrimUp() const override;
    void showTile(const QRectF& frame, const QString& hint) override;
    void hideTile() override;
    bool holdScrimAcrossQuit() override;

    // The panel's window now shown; none when no panel is up.
    const PermissionPanelWindow* panelWindow() const { return m_panel.get(); }

private:
    void screensChanged();

    Dependencies m_dependencies;
    std::unique_ptr<PermissionPanelWindow> m_panel;
    QPointer<PermissionPanelModel> m_model;
    std::optional<QString> m_displayID;
    QPointer<QScreen> m_screen;
    // A panel asked for while there was no screen: shown when one comes.
    bool m_waitsForScreen = false;
    bool m_rebuilding = false;
    std::unique_ptr<ScreenChangeWatcher> m_screens;
};

} // namespace velkin
