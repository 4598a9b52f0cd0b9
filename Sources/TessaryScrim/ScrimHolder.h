#pragma once

#include "Core/Permissions/ScrimHandoff.h"
#include "Core/Support/Clock.h"

#include <QDateTime>
#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace velkin {

class CompositorWatch;
class ScrimWindow;
class XInput2Listener;

// Keeps the screens dimmed while the application relaunches: one pane per
// frame of the hand-off, until the relaunched application says it has taken
// over, the user clicks anywhere, or the time is up. A translucent pane
// needs a compositing manager (without one it would black the screen out), so
// the panes show only while one runs; the rest goes on regardless. Main
// thread only.
class ScrimHolder final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        ScrimHandoff handoff;
        const Clock& clock;
        // Where the hand-off signal comes.
        QDBusConnection bus;
        // Ends the program; called once.
        std::function<void()> quit;
    };

    // How often the time limit is checked.
    static constexpr std::chrono::milliseconds checkInterval { 500 };

    explicit ScrimHolder(Dependencies dependencies, QObject* parent = nullptr);
    ~ScrimHolder() override;

    // Puts the panes up and arms the three ways out.
    void start();

private Q_SLOTS:
    void handoffArrived();

private:
    void placeWindows();
    void showWindows(bool composited);
    void listenForTheHandoff();
    void listenForClicks();
    void checkForTheEnd();

    Dependencies m_dependencies;
    QDateTime m_started;
    std::vector<std::unique_ptr<ScrimWindow>> m_windows;
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<XInput2Listener> m_clicks;
    QTimer m_timer;
    bool m_handoffReceived = false;
    bool m_clicked = false;
    bool m_ended = false;
};

} // namespace velkin
