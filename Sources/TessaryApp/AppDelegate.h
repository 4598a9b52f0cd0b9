#pragma once

#include "Core/Support/SystemSleeper.h"
#include "TessaryApp/InstanceMessage.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace velkin {

class Composition;
class DesktopPermissions;
class HTTPLoading;
class KeychainConnectorSecrets;
class KeychainSessionStore;
class QuitSignals;
class SingleInstance;

// The application's outermost shell: what happens once the event loop runs
// (the composition root is made and started), when a later launch asks for
// something, and at quit. It owns the composition root for the rest of the
// process. Main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // `instance` is this copy's end of the single-instance socket; `link` the
    // link this launch was opened with, if any.
    AppDelegate(std::unique_ptr<SingleInstance> instance, std::optional<QString> link, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Logs the launch, claims the application's name on the session bus,
    // then makes and starts the composition root.
    void didFinishLaunching();

private:
    // Carries the older name's preferences and data over, once, and answers
    // the data folder to use.
    static QString migrateFromOlderName();
    void received(const InstanceMessage& message);
    // Stops the agents and the relay and saves, in that order, before the
    // process ends.
    void willTerminate();

    std::unique_ptr<SingleInstance> m_instance;
    std::optional<QString> m_link;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::shared_ptr<HTTPLoading> m_urlSession;
    std::unique_ptr<KeychainSessionStore> m_sessionStore;
    std::unique_ptr<KeychainConnectorSecrets> m_connectorSecrets;
    SystemSleeper m_sleeper;
    std::unique_ptr<DesktopPermissions> m_permissions;
    std::unique_ptr<Composition> m_composition;
};

} // namespace velkin
