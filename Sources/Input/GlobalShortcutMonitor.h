#pragma once

#include "Input/DesktopInputSubscription.h"

#include <QObject>

#include <functional>

namespace velkin {

class DesktopInput;

// Watches for the open-Home shortcut (control, command and A) anywhere on
// the desktop and runs its action once per press, after the input that
// carried it has been handled. On the main thread.
class GlobalShortcutMonitor final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        DesktopInput& input;
        std::function<void()> onTriggered;
    };

    explicit GlobalShortcutMonitor(Dependencies dependencies, QObject* parent = nullptr);
    ~GlobalShortcutMonitor() override;

    // False when the desktop's keys cannot be watched; it may be called
    // again later.
    bool start();
    void stop();

private:
    void onKeyPressed(quint16 keyCode, quint64 flags);

    Dependencies m_dependencies;
    DesktopInputSubscription m_subscription;
};

} // namespace velkin
